#pragma once
// Application services the game reaches through the world: usage statistics, URLs,
// reachability, quitting, frame-rate requests and the app's settings.
#include <map>
#include <string>

namespace qf {

/// Usage statistics: custom events with a name and named int parameters.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void customEvent(const std::string& name, const std::map<std::string, int>& parameters) = 0;
};

/// How the internet is reachable, as the OS reports it (no traffic is sent to find out).
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// Services of the application around the game.
class AppServices {
public:
    virtual ~AppServices() = default;
    /// Opens a URL in the user's browser (or records it, headless).
    virtual void openUrl(const std::string& url) = 0;
    virtual Reachability internetReachability() const = 0;
    /// Asks the host to end the application after this frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    /// Requests a target frame rate (frames per second; -1 = the platform default).
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;
    /// Requests vertical sync every `count` frames (0 = off).
    virtual void setVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;
    /// Sets the render-resolution scaling factor used in fixed-DPI mode (1 = full resolution).
    virtual void setRenderScale(float factor) = 0;
    virtual float renderScale() const = 0;
    /// Asks the runtime to collect garbage at once (nothing to collect in C++; recorded).
    virtual void collectGarbage() = 0;
    /// The address of the game's store page (a setting).
    virtual std::string storePageUrl() const = 0;
    /// The address of the privacy-policy page (a setting).
    virtual std::string privacyPageUrl() const = 0;
};

}  // namespace qf

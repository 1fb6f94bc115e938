#pragma once
// The host's application services: URLs (recorded, and opened with xdg-open on the
// desktop), internet reachability as the OS reports it, quit and frame-rate requests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services.hpp"

namespace qf {

/// The application's settings around the game: the two page addresses and the browser.
struct AppConfig {
    std::string storePageUrl;
    std::string privacyPageUrl;
    bool launchBrowser = false;  ///< run xdg-open for opened URLs (the desktop host)

    /// Each address from its flag, else QUILLFEN_STORE_URL / QUILLFEN_PRIVACY_URL, else our
    /// studio's default page; empty values count as not given. launchBrowser stays false.
    static AppConfig fromEnvironment(std::optional<std::string> storeUrlFlag,
                                     std::optional<std::string> privacyUrlFlag);
};

/// One address of a network interface, as getifaddrs reports it.
struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool routableAddress = false;  ///< an IPv4 or IPv6 address that is not link-local
};

/// Reachability from interface states: a LAN interface wins over a carrier one
/// (wwan*, rmnet*, ppp*, wwp*); loopback and down interfaces do not count.
Reachability reachabilityOf(const std::vector<NetworkInterface>& interfaces);
/// The machine's interface addresses (empty if the OS will not tell). Sends no traffic.
std::vector<NetworkInterface> listNetworkInterfaces();

class HostAppServices final : public AppServices {
public:
    explicit HostAppServices(AppConfig config);
    ~HostAppServices() override;
    HostAppServices(const HostAppServices&) = delete;
    HostAppServices& operator=(const HostAppServices&) = delete;

    /// Records an http(s) URL, calls onUrlOpened and, with launchBrowser, runs xdg-open.
    /// Any other URL is refused with a warning and not recorded.
    void openUrl(const std::string& url) override;
    /// The override if set, else reachabilityOf(listNetworkInterfaces()).
    Reachability internetReachability() const override;
    void quit() override;
    bool quitRequested() const override { return quitRequested_; }
    void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void setVSyncCount(int count) override { vSyncCount_ = count; }
    int vSyncCount() const override { return vSyncCount_; }
    void setRenderScale(float factor) override { renderScale_ = factor; }
    float renderScale() const override { return renderScale_; }
    void collectGarbage() override { ++garbageCollections_; }
    std::string storePageUrl() const override { return config_.storePageUrl; }
    std::string privacyPageUrl() const override { return config_.privacyPageUrl; }

    /// Makes internetReachability report `value` (tests, scenarios); nullopt asks the OS again.
    void overrideReachability(std::optional<Reachability> value) { reachabilityOverride_ = value; }
    /// Every URL opened, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    /// Number of collectGarbage calls.
    int garbageCollections() const { return garbageCollections_; }
    const AppConfig& config() const { return config_; }

    /// Called with each URL opened (transcripts).
    std::function<void(const std::string&)> onUrlOpened;

private:
    void launchBrowser(const std::string& url);
    void reapBrowsers();

    AppConfig config_;
    std::optional<Reachability> reachabilityOverride_;
    std::vector<std::string> openedUrls_;
    std::vector<pid_t> browsers_;  // xdg-open children not yet reaped
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;  // frames per second; -1 = platform default
    int vSyncCount_ = 1;        // frames per vertical sync; 0 = off
    int garbageCollections_ = 0;
    float renderScale_ = 1.0f;  // recorded, not applied: the desktop host scales its 3D view by frame times
};

}  // namespace qf

#pragma once
// Audio as the game sees it: the overall listener volume, sources and one-shot clips.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Speaker layouts for an output reset.
enum class SpeakerMode { Mono, Stereo, Surround };

/// One one-shot play, as recorded for tests and played by the desktop host.
struct OneShotPlay {
    std::string clip;
    std::string sourcePath;
    float volume = 1.0f;
};

/// The audio output shared by every source.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    /// Overall listener volume, 0..1.
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    /// Resets the output configuration with a speaker mode.
    virtual void reset(SpeakerMode mode) = 0;
    virtual SpeakerMode speakerMode() const = 0;
    /// Records (and the desktop host plays) a one-shot clip.
    virtual void playOneShot(const OneShotPlay& play) = 0;
    /// Every one-shot played since start.
    virtual const std::vector<OneShotPlay>& oneShots() const = 0;
};

/// A sound source on an object. A looping source with playOnAwake plays while shown
/// (background music); playOneShot plays a clip once over it.
class AudioSource : public Component {
public:
    std::string clip;         ///< clip name (a generated or shipped sound)
    float volume = 1.0f;      ///< 0..1, times the overall volume
    bool loop = false;
    bool playOnAwake = false; ///< play when shown
    bool mute = false;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Plays `clipName` once (the source's own clip when empty).
    void playOneShot(const std::string& clipName = {});

    void onEnable() override;
    void onDisable() override;
    static void reflect(TypeBuilder<AudioSource>& t);

private:
    bool playing_ = false;
};

}  // namespace qf

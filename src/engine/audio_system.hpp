#pragma once
// The audio output of the headless host (and the state the desktop host plays from):
// listener volume, speaker mode and every one-shot played, recorded for tests.
#include <functional>
#include <vector>

#include "platform/audio.hpp"

namespace qf {

class RecordingAudioSystem final : public AudioSystem {
public:
    /// Overall listener volume, 0..1 (default 1).
    float volume() const override { return volume_; }
    /// Clamps to 0..1; a value that is not a number is ignored with a warning.
    void setVolume(float volume) override;
    /// Records the speaker mode (default Stereo), counts the reset and calls onReset.
    void reset(SpeakerMode mode) override;
    SpeakerMode speakerMode() const override { return speakerMode_; }
    /// Records the play and calls onOneShot.
    void playOneShot(const OneShotPlay& play) override;
    const std::vector<OneShotPlay>& oneShots() const override { return oneShots_; }

    /// Number of reset calls.
    int resetCount() const { return resetCount_; }

    /// Called with each one-shot (the desktop host plays it).
    std::function<void(const OneShotPlay&)> onOneShot;
    /// Called with each output reset (the desktop host reopens its device in that layout).
    std::function<void(SpeakerMode)> onReset;

private:
    float volume_ = 1.0f;
    SpeakerMode speakerMode_ = SpeakerMode::Stereo;
    int resetCount_ = 0;
    std::vector<OneShotPlay> oneShots_;
};

}  // namespace qf

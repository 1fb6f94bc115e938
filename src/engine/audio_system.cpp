/*
 * Keeps the listener volume, speaker mode and one-shots in memory and passes resets and plays on
 * to optional callbacks.
 */
#include "engine/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log.hpp"

namespace qf {

void RecordingAudioSystem::setVolume(float volume) {
    // Tested first because `std::clamp` would let NaN through.
    if (std::isnan(volume)) {
        log::warning("audio volume set to a value that is not a number; it stays {}", volume_);
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioSystem::reset(SpeakerMode mode) {
    speakerMode_ = mode;
    ++resetCount_;
    if (onReset) onReset(mode);
}

void RecordingAudioSystem::playOneShot(const OneShotPlay& play) {
    oneShots_.push_back(play);
    if (onOneShot) onOneShot(play);
}

}  // namespace qf

#pragma once
// The sound generator's synthesiser: tones (oscillators or noise with a pitch sweep, an
// envelope and gentle filters) summed into one clip of mono samples.
#include <cstdint>
#include <span>
#include <vector>

namespace qf::soundgen {

/// Every clip is made at this rate (Hz).
inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay toward a sustain level, hold until the tone's length ends, release.
struct Envelope {
    float attack = 0.002f;  ///< seconds from silence to full level
    float decay = 0.0f;     ///< seconds, time constant of the fall toward `sustain` (0: no fall)
    float sustain = 1.0f;   ///< level held after the decay, 0..1
    float release = 0.01f;  ///< seconds from the end of the length to silence
};

/// One sounding part of a clip.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;     ///< seconds into the clip
    float length = 0.1f;    ///< seconds until the release begins
    float pitch = 440.0f;   ///< Hz at the start (ignored by noise)
    float pitchEnd = 0.0f;  ///< Hz reached at the end of the sweep (0: no sweep)
    float sweep = 0.0f;     ///< seconds of the exponential sweep (0: the whole length)
    float gain = 1.0f;
    Envelope envelope;
    float lowpass = 0.0f;   ///< Hz of a one-pole low-pass (0: none)
    float highpass = 0.0f;  ///< Hz of a one-pole high-pass (0: none)
};

/// Renders `tones` into `seconds` of samples (not yet normalised). In a looping clip a tone
/// that runs past the end carries on from the start, so the last sample leads into the first
/// as in an endless repetition; a one-shot drops what runs past its end and fades its last
/// milliseconds. Noise comes from `seed`, so the same recipe always gives the same samples.
std::vector<float> render(std::span<const Tone> tones, float seconds, bool loop, std::uint32_t seed);

/// Scales `samples` so the loudest one reaches `peak` (0..1); silence stays silence.
void normalise(std::vector<float>& samples, float peak);

}  // namespace qf::soundgen

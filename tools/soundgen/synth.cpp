// Rendering tones: band-limited oscillators, seeded noise, envelopes and one-pole filters.
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace qf::soundgen {

namespace {

// Turns a list of tones into mono samples by adding each tone into one shared buffer. For each
// sample, the swept frequency sets the phase step, an oscillator or the noise source gives a raw
// value, and filter, envelope and gain shape it. Sums may pass 1 until normalise scales the
// finished clip.
constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kEndFade = 0.004f;  // seconds; a one-shot cut off mid-wave would click

// A counter hashed through a 32-bit finaliser: cheap, seedable and the same on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ += 0x9E3779B9u;
        std::uint32_t z = state_;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return static_cast<float>(z) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Smooths the jump of a square or saw wave over one sample, so bright waves do not alias
// into a harsh fizz.
float polyBlep(float phase, float step) {
    // Only the samples within one step of the wrap are corrected: the result rises from -1 to 0
    // just after it and from 0 towards 1 just before it.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillator(Wave wave, float phase, float step) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f - polyBlep(phase, step);
    case Wave::Square: {
        const float half = phase + 0.5f - std::floor(phase + 0.5f);
        return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, step) - polyBlep(half, step);
    }
    case Wave::Noise: break;
    }
    return 0.0f;
}

// The release falls in a straight line from the level reached at length, even mid-attack: attack
// 0.2 with length 0.1 releases from 0.5.
float envelopeAt(const Envelope& envelope, float length, float t) {
    const auto held = [&](float s) {
        if (s < envelope.attack) return s / envelope.attack;
        if (envelope.decay <= 0.0f) return 1.0f;
        return envelope.sustain + (1.0f - envelope.sustain) * std::exp(-(s - envelope.attack) / envelope.decay);
    };
    if (t < length) return held(t);
    if (envelope.release <= 0.0f) return 0.0f;
    return held(length) * std::max(0.0f, 1.0f - (t - length) / envelope.release);
}

// Equal times give equal ratios, then pitchEnd holds: 400 to 100 Hz passes 200 Hz halfway.
float frequencyAt(const Tone& tone, float t) {
    if (tone.pitchEnd <= 0.0f) return tone.pitch;
    const float sweep = tone.sweep > 0.0f ? tone.sweep : tone.length;
    return tone.pitch * std::pow(tone.pitchEnd / tone.pitch, std::min(t / sweep, 1.0f));
}

// A one-pole low-pass; a cutoff of 0 passes everything.
class OnePole {
public:
    explicit OnePole(float cutoff) : a_(cutoff > 0.0f ? 1.0f - std::exp(-kTwoPi * cutoff / kRate) : 1.0f) {}
    float operator()(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_;
    float y_ = 0.0f;
};

// The high-pass subtracts a low-passed copy. It needs its flag because OnePole with cutoff 0
// passes everything, so subtracting would leave silence.
class ToneFilter {
public:
    explicit ToneFilter(const Tone& tone)
        : lowpass_(tone.lowpass), highpassBelow_(tone.highpass), highpass_(tone.highpass > 0.0f) {}
    float operator()(float x) {
        const float low = lowpass_(x);
        return highpass_ ? low - highpassBelow_(low) : low;
    }

private:
    OnePole lowpass_;
    OnePole highpassBelow_;
    bool highpass_;
};

void renderTone(const Tone& tone, std::uint32_t seed, bool loop, std::vector<float>& out) {
    const auto total = static_cast<long>(out.size());
    const long first = std::lround(tone.start * kRate);
    const auto count = static_cast<long>((tone.length + tone.envelope.release) * kRate);
    NoiseSource noise(seed);
    ToneFilter filter(tone);
    float phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // A tone longer than the loop overlaps itself. render returns early on an empty buffer, so
        // total is not 0.
        if (loop) at %= total;
        else if (at >= total) break;
        const float t = static_cast<float>(i) / kRate;
        const float step = frequencyAt(tone, t) / kRate;
        const float raw = tone.wave == Wave::Noise ? noise.next() : oscillator(tone.wave, phase, step);
        // Adding up steps, rather than computing phase from t, keeps the wave free of jumps while
        // the pitch sweeps.
        phase += step;
        phase -= std::floor(phase);
        out[static_cast<std::size_t>(at)] += tone.gain * envelopeAt(tone.envelope, tone.length, t) * filter(raw);
    }
}

}  // namespace

std::vector<float> render(std::span<const Tone> tones, float seconds, bool loop, std::uint32_t seed) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
    if (out.empty()) return out;
    std::uint32_t toneSeed = seed;
    for (const Tone& tone : tones) {
        // The seed advances for tones without noise too, so inserting or reordering tones changes
        // later noise.
        toneSeed = toneSeed * 1664525u + 1013904223u;  // each tone its own noise
        renderTone(tone, toneSeed, loop, out);
    }
    if (!loop) {
        // 0.004 s gives 176 samples. Counting back from the end makes the very last sample 0.
        const auto fade = std::min(out.size(), static_cast<std::size_t>(kEndFade * kRate));
        for (std::size_t i = 0; i < fade; ++i) {
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    return out;
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence would divide by 0. Otherwise loudest 2.0 with peak 0.8 scales by 0.4.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

}  // namespace qf::soundgen

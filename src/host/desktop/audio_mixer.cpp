// Mixing voices: clip loading through SDL's WAV reader and converter, gain glides and the
// limited sum.
#include "host/desktop/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <SDL2/SDL.h>

#include "platform/log.hpp"

namespace qf {

namespace {

// Volume changes, stops and loop starts glide over this long: a jump of the gain in the
// middle of a wave is heard as a click.
constexpr float kGlideSeconds = 0.01f;

// The limiter's gain grows back toward 1 with this time constant after a loud moment: slow
// enough that the gain does not follow each wave (which would distort), quick enough that
// the quiet sounds after a burst are heard at once.
constexpr float kReleaseSeconds = 0.1f;

// Reads any WAV SDL understands and converts it to mono float samples at `rate`, with SDL's
// whole-buffer converter: its audio stream (SDL 2.26) gives back a resampled clip short of
// its end, even after a flush.
std::optional<ClipSamples> readWav(const std::filesystem::path& file, int rate, std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &length) == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, rate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return std::nullopt;
    }
    const auto room = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1));
    std::vector<Uint8> bytes(room);
    std::copy(data, data + length, bytes.begin());
    SDL_FreeWAV(data);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const int converted = convert.needed != 0 ? convert.len_cvt : convert.len;
    ClipSamples samples(static_cast<std::size_t>(converted) / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    if (samples.empty()) {
        error = "it holds no samples";
        return std::nullopt;
    }
    return samples;
}

// A volume of 0..1; a value that is not a number would poison the whole mix, so it is 0.
float unitVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float glide(float gain, float target, float step) {
    if (gain < target) return std::min(gain + step, target);
    return std::max(gain - step, target);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate),
      glidePerSample_(1.0f / (kGlideSeconds * static_cast<float>(sampleRate))),
      releasePerSample_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

bool AudioMixer::loadClip(const std::string& name, const std::filesystem::path& file) {
    std::string error;
    std::optional<ClipSamples> samples = readWav(file, sampleRate_, error);
    if (!samples) {
        log::warning("sound clip \"{}\": {} cannot be read ({}); the clip stays silent", name, file.string(), error);
        addClip(name, {});
        return false;
    }
    addClip(name, std::move(*samples));
    return true;
}

void AudioMixer::addClip(const std::string& name, ClipSamples samples) {
    clips_[name] = std::make_shared<const ClipSamples>(std::move(samples));
}

VoiceId AudioMixer::play(const std::string& clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        log::warning("no sound clip named \"{}\" was loaded; it stays silent", clip);
        it = clips_.emplace(clip, std::make_shared<const ClipSamples>()).first;  // warn once
    }
    if (it->second->empty()) return kNoVoice;
    if (!loop) makeRoom();
    Voice voice;
    voice.id = nextId_++;
    voice.clip = clip;
    voice.samples = it->second;
    voice.volume = unitVolume(volume);
    voice.loop = loop;
    // A one-shot starts at full strength (a shot must crack at once); a loop starts
    // anywhere in its wave, so it fades in.
    voice.gain = loop ? 0.0f : voice.volume * master_;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::makeRoom() {
    if (voices_.size() < kMaxVoices) return;
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
}

void AudioMixer::stop(VoiceId id) {
    if (Voice* voice = find(id)) voice->stopping = true;
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    if (Voice* voice = find(id)) voice->volume = unitVolume(volume);
}

bool AudioMixer::playing(VoiceId id) const {
    const Voice* voice = find(id);
    return voice != nullptr && !voice->stopping;
}

std::vector<VoiceState> AudioMixer::voices() const {
    std::vector<VoiceState> out;
    for (const Voice& v : voices_) {
        if (!v.stopping) out.push_back({v.id, v.clip, v.volume, v.loop, v.position});
    }
    return out;
}

void AudioMixer::setMasterVolume(float volume) {
    if (!std::isnan(volume)) master_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it != voices_.end() ? &*it : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it != voices_.end() ? &*it : nullptr;
}

bool AudioMixer::mixVoice(Voice& voice, std::span<float> mono) const {
    const ClipSamples& samples = *voice.samples;
    const float target = voice.stopping ? 0.0f : voice.volume * master_;
    for (float& out : mono) {
        voice.gain = glide(voice.gain, target, glidePerSample_);
        if (voice.stopping && voice.gain <= 0.0f) return false;
        out += samples[voice.position] * voice.gain;
        if (++voice.position == samples.size()) {
            if (!voice.loop) return false;
            voice.position = 0;
        }
    }
    return true;
}

void AudioMixer::mixMono(std::size_t frames) {
    mono_.assign(frames, 0.0f);
    std::erase_if(voices_, [this](Voice& voice) { return !mixVoice(voice, mono_); });
    limit();
}

// A peak limiter with an instant attack: a sample that would pass kLimit at the present gain
// lowers the gain to just what it needs, so no sample ever goes over. The clamp only guards
// against a gain that is not a number.
void AudioMixer::limit() {
    for (float& s : mono_) {
        limiterGain_ += (1.0f - limiterGain_) * releasePerSample_;
        const float loudness = std::abs(s) * limiterGain_;
        if (loudness > kLimit) limiterGain_ = kLimit / std::abs(s);
        s = std::clamp(s * limiterGain_, -kLimit, kLimit);
    }
}

void AudioMixer::mix(std::span<float> out, int channels) {
    const auto perFrame = static_cast<std::size_t>(std::max(channels, 1));
    mixMono(out.size() / perFrame);
    for (std::size_t i = 0; i < mono_.size() * perFrame; ++i) out[i] = mono_[i / perFrame];
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(mono_.size() * perFrame), out.end(), 0.0f);
}

void AudioMixer::mix(std::span<std::int16_t> out, int channels) {
    const auto perFrame = static_cast<std::size_t>(std::max(channels, 1));
    mixMono(out.size() / perFrame);
    for (std::size_t i = 0; i < mono_.size() * perFrame; ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(mono_[i / perFrame] * 32767.0f));
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(mono_.size() * perFrame), out.end(), std::int16_t{0});
}

}  // namespace qf

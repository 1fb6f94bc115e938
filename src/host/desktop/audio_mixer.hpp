#pragma once
// The desktop host's mixer: clips loaded from WAV files, played by voices (once or looping)
// with their own volumes, summed under one master volume into an output buffer. It knows
// nothing of the audio device, so tests mix into plain buffers. Not thread-safe: the host
// locks its device around every call.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qf {

/// Mono samples, -1..1, at the mixer's rate.
using ClipSamples = std::vector<float>;

/// Names one voice. Ids are never reused, so an id kept after its voice ended names nothing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

/// One sounding voice, as the mixer reports it.
struct VoiceState {
    VoiceId id = kNoVoice;
    std::string clip;
    float volume = 1.0f;      ///< the voice's own volume, 0..1 (before the master volume)
    bool loop = false;
    std::size_t position = 0; ///< next sample of the clip to play
};

class AudioMixer {
public:
    /// Most voices at once; a new one-shot beyond that ends the oldest one-shot.
    static constexpr std::size_t kMaxVoices = 32;

    /// Mixes at `sampleRate` Hz; clips are converted to it when loaded.
    explicit AudioMixer(int sampleRate = 44100);
    int sampleRate() const { return sampleRate_; }

    /// Loads clip `name` from a WAV file (any layout SDL reads, made mono at the mixer's
    /// rate). A missing or damaged file logs one warning naming it, the clip stays silent
    /// and the result is false.
    bool loadClip(const std::string& name, const std::filesystem::path& file);
    /// Adds or replaces a clip; voices already playing the old samples finish them.
    void addClip(const std::string& name, ClipSamples samples);
    /// True when a clip of that name was added or loaded (a silent one too).
    bool hasClip(const std::string& name) const { return clips_.contains(name); }
    std::size_t clipCount() const { return clips_.size(); }

    /// Starts `clip` at `volume`, once or looping; kNoVoice when the clip is silent. A name
    /// never loaded logs one warning the first time and stays silent.
    VoiceId play(const std::string& clip, float volume, bool loop);
    /// Ends a voice with a short fade (nothing when it has ended already).
    void stop(VoiceId voice);
    /// Sets a voice's volume, 0..1; the change glides over a few milliseconds.
    void setVolume(VoiceId voice, float volume);
    /// True until the voice is stopped or, for a one-shot, its last sample is mixed.
    bool playing(VoiceId voice) const;
    /// Ends every voice at once.
    void stopAll() { voices_.clear(); }
    /// The voices still playing, oldest first.
    std::vector<VoiceState> voices() const;

    /// The volume over every voice, 0..1 (default 1); changes glide as voice volumes do.
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

    /// Peak the limiter holds the sum under, below full scale.
    static constexpr float kLimit = 0.9f;

    /// Mixes the next frames into `out` (interleaved, `channels` samples per frame, every
    /// channel alike), overwriting it. A sum louder than kLimit is turned down at once by the
    /// limiter, which lets go again over a tenth of a second, so a burst of shots never clips;
    /// a sum under kLimit passes unchanged.
    void mix(std::span<float> out, int channels);
    void mix(std::span<std::int16_t> out, int channels);

private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::string clip;
        std::shared_ptr<const ClipSamples> samples;
        std::size_t position = 0;
        float volume = 1.0f;   // the voice's own volume
        float gain = 0.0f;     // the gain applied now, gliding toward volume x master
        bool loop = false;
        bool stopping = false; // fading out; removed when the gain reaches 0
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void makeRoom();
    // Mixes one voice into the mono buffer; false once it has ended.
    bool mixVoice(Voice& voice, std::span<float> mono) const;
    void mixMono(std::size_t frames);
    void limit();

    int sampleRate_;
    float glidePerSample_;
    float releasePerSample_;
    float limiterGain_ = 1.0f;  // the limiter's gain now, 0..1; 1 when the mix is quiet
    float master_ = 1.0f;
    VoiceId nextId_ = 1;
    std::map<std::string, std::shared_ptr<const ClipSamples>, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
};

}  // namespace qf

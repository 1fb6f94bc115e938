#pragma once
// The desktop host's sound: SDL's output device fed by our mixer, the clips of the sounds
// folder, the one-shots the game plays and the playing sources of the shown scene. Without
// a device (a machine with no sound, CI) it says so once and the game plays on in silence.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/desktop/audio_mixer.hpp"
#include "platform/audio.hpp"
#include "platform/handle.hpp"

namespace qf {

class AudioSource;
class World;
struct OneShotPlay;

/// What the device callback reads: the mixer and the channels the device was opened with.
struct DeviceOutput {
    AudioMixer* mixer = nullptr;
    int channels = 2;
};

struct DesktopAudioOptions {
#ifdef QF_DEFAULT_SOUNDS_DIR
    std::filesystem::path soundsDir = QF_DEFAULT_SOUNDS_DIR;  ///< every NAME.wav in it is clip NAME
#else
    std::filesystem::path soundsDir;
#endif
    bool openDevice = true;  ///< false: clips and voices without any output (tests)
};

class DesktopAudio {
public:
    /// Loads every WAV of the sounds folder (the file stem is the clip name), then opens
    /// the default output device. A missing folder or device logs one warning each.
    explicit DesktopAudio(const DesktopAudioOptions& options = {});
    /// Closes the device.
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    /// True while an output device is open.
    bool hasDevice() const { return device_ != 0; }
    /// Number of clip names known: the folder's WAVs (a broken one silent) and any name
    /// played without a file (silent).
    std::size_t clipCount() const;

    /// Plays a one-shot the game asked for (RecordingAudioSystem::onOneShot), at its volume
    /// under `masterVolume`.
    void playOneShot(const OneShotPlay& play, float masterVolume);
    /// Once a frame: every shown, enabled, playing, unmuted source with a clip sounds it at
    /// its volume (a looping one round and round, a non-looping one once per play()), until
    /// it is hidden, stopped, muted or destroyed; `masterVolume` is over everything.
    void update(const World& world, float masterVolume);

    /// The voices sounding now, oldest first (tests and diagnostics).
    std::vector<VoiceState> voices() const;
    /// Closes the device and opens it again in the layout of `mode` (surround: 5.1), SDL
    /// converting to what the hardware has; logs what it got. Without a device nothing.
    void reopen(SpeakerMode mode);
    /// Mixes the next frames into `out` as the device would; for a host without a device
    /// (tests, capturing sound), since an open device takes its frames itself.
    void mixInto(std::span<float> out, int channels);

private:
    // A source that is playing, and the voice it sounds with (kNoVoice while muted, and
    // after a non-looping clip has played through).
    struct SourceVoice {
        Ref<AudioSource> source;
        std::string clip;
        bool loop = false;
        VoiceId voice = kNoVoice;
    };

    void loadClips(const std::filesystem::path& dir);
    void follow(AudioSource& source);

    AudioMixer mixer_;
    DeviceOutput output_;       // what the device callback mixes with
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when there is no output
    std::vector<SourceVoice> sources_;
};

}  // namespace qf

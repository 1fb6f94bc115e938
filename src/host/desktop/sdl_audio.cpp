// The output device, the sounds folder and following the scene's audio sources.
#include "host/desktop/sdl_audio.hpp"

#include <algorithm>

#include <SDL2/SDL.h>

#include "host/desktop/stderr_capture.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// Frames per device buffer: about 12 ms at 44.1 kHz, so a shot is heard with its flash.
constexpr Uint16 kDeviceFrames = 512;
constexpr int kDeviceChannels = 2;

/// The output channels of a speaker layout.
int channelsOf(SpeakerMode mode) {
    switch (mode) {
        case SpeakerMode::Mono: return 1;
        case SpeakerMode::Stereo: return 2;
        case SpeakerMode::Surround: return 6;  // 5.1
    }
    return kDeviceChannels;
}

// The mixer runs on SDL's audio thread inside the callback; every call from the game
// thread takes the device lock.
class DeviceLock {
public:
    explicit DeviceLock(std::uint32_t device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    std::uint32_t device_;
};

void SDLCALL fillDevice(void* output, Uint8* stream, int bytes) {
    auto* device = static_cast<DeviceOutput*>(output);
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    device->mixer->mix(std::span(reinterpret_cast<std::int16_t*>(stream), samples), device->channels);
}

// The sound library's device probe; what it prints on standard error (a machine without sound
// gets a page of ALSA errors) goes to the log file at debug level, once, and our own warning
// says what it means.
std::uint32_t probeDevice(DeviceOutput& output, bool initialise, std::string& failure) {
    StderrCapture capture;
    std::uint32_t device = 0;
    if (initialise && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = fmt::format("SDL's audio cannot start ({})", SDL_GetError());
    } else {
        SDL_AudioSpec want{};
        want.freq = output.mixer->sampleRate();
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(output.channels);
        want.samples = kDeviceFrames;
        want.callback = fillDevice;
        want.userdata = &output;
        SDL_AudioSpec got{};
        // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's
        // layout always holds.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (device == 0) {
            failure = fmt::format("no audio output device can be opened ({})", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    const std::string chatter = capture.finish();
    if (!chatter.empty()) log::debug("the sound library, while opening the output device:\n{}", chatter);
    return device;
}

std::uint32_t openDevice(DeviceOutput& output, bool initialise) {
    std::string failure;
    const std::uint32_t device = probeDevice(output, initialise, failure);
    if (device == 0) {
        log::warning("no sound: {}; the game plays on silent", failure);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void collectPlaying(const GameObject& object, std::vector<AudioSource*>& out) {
    if (!object.shown()) return;  // nothing under a hidden object is shown either
    for (const auto& component : object.components()) {
        auto* source = dynamic_cast<AudioSource*>(component.get());
        if (source != nullptr && source->enabled() && source->isPlaying() && !source->clip.empty()) {
            out.push_back(source);
        }
    }
    for (const GameObject* child : object.children()) collectPlaying(*child, out);
}

}  // namespace

DesktopAudio::DesktopAudio(const DesktopAudioOptions& options) {
    loadClips(options.soundsDir);
    // The clips are in place before the device thread first asks the mixer for sound.
    output_.mixer = &mixer_;
    if (options.openDevice) device_ = openDevice(output_, true);
}

void DesktopAudio::reopen(SpeakerMode mode) {
    if (device_ == 0) return;  // silent: nothing to reopen
    const int channels = channelsOf(mode);
    SDL_CloseAudioDevice(device_);
    output_.channels = channels;
    device_ = openDevice(output_, false);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;  // openDevice said why
    }
    SDL_AudioSpec device{};
    const int deviceChannels = SDL_GetAudioDeviceSpec(0, 0, &device) == 0 ? device.channels : 0;
    log::info("sound: the output reopened with {} channels ({} asked); the default device has {}", channels,
              mode == SpeakerMode::Surround ? "surround" : "a reset", deviceChannels);
}

DesktopAudio::~DesktopAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback, so the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::loadClips(const std::filesystem::path& dir) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    }
    if (error) {
        log::warning("no sound clips: the sounds folder \"{}\" cannot be read ({})", dir.string(), error.message());
        return;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same log, on every machine
    for (const auto& file : files) mixer_.loadClip(file.stem().string(), file);
}

std::size_t DesktopAudio::clipCount() const {
    DeviceLock lock(device_);
    return mixer_.clipCount();
}

void DesktopAudio::playOneShot(const OneShotPlay& play, float masterVolume) {
    if (play.volume <= 0.0f) return;  // a muted source's shot: recorded by the game, never heard
    DeviceLock lock(device_);
    mixer_.setMasterVolume(masterVolume);
    mixer_.play(play.clip, play.volume, false);
}

void DesktopAudio::update(const World& world, float masterVolume) {
    std::vector<AudioSource*> playing;
    for (const GameObject* root : world.roots()) collectPlaying(*root, playing);
    DeviceLock lock(device_);
    mixer_.setMasterVolume(masterVolume);
    // A source hidden, stopped, destroyed or given another clip since the last frame ends its voice.
    std::erase_if(sources_, [&](const SourceVoice& entry) {
        const AudioSource* source = entry.source.get();
        const bool same = source != nullptr && std::find(playing.begin(), playing.end(), source) != playing.end() &&
                          source->clip == entry.clip && source->loop == entry.loop;
        if (!same) mixer_.stop(entry.voice);
        return !same;
    });
    for (AudioSource* source : playing) follow(*source);
}

void DesktopAudio::follow(AudioSource& source) {
    const Ref<AudioSource> ref(&source);
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](const SourceVoice& e) { return e.source == ref; });
    const bool started = it == sources_.end();
    if (started) it = sources_.insert(sources_.end(), SourceVoice{ref, source.clip, source.loop, kNoVoice});
    SourceVoice& entry = *it;
    if (source.mute) {
        mixer_.stop(entry.voice);
        entry.voice = kNoVoice;
        return;
    }
    // A loop sounds for as long as its source plays (again after an unmute); a non-looping
    // clip sounds once per play(), not again when it ends and the source still reads playing.
    if (entry.loop ? !mixer_.playing(entry.voice) : started) {
        entry.voice = mixer_.play(entry.clip, source.volume, entry.loop);
    } else {
        mixer_.setVolume(entry.voice, source.volume);
    }
}

std::vector<VoiceState> DesktopAudio::voices() const {
    DeviceLock lock(device_);
    return mixer_.voices();
}

void DesktopAudio::mixInto(std::span<float> out, int channels) {
    DeviceLock lock(device_);
    mixer_.mix(out, channels);
}

}  // namespace qf

// The desktop host's sound without a device: the sounds folder, one-shots, and which of the
// scene's sources sound as they are shown, hidden, stopped, muted and destroyed.
#include "host/desktop/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/scratch_dir.hpp"
#include "host/desktop/wav_bytes.hpp"
#include "platform/audio.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

using Clips = std::vector<std::string>;

// 0.1 s at the mixer's rate, so tests can mix past the end of a one-shot.
constexpr std::size_t kClipFrames = 4410;

// The fixture writes three steady clips into a scratch folder, then each test builds a
// DesktopAudio over that folder and asks it which voices exist. Control runs in one direction: a
// test changes a source or a scene, update() brings the voices in line with it, voices() names
// what sounds, and mixInto() moves the sound forward by the frames it fills. As no device pulls
// samples in these tests, time in the mixer passes only when a test mixes.
class DesktopAudioTest : public ::testing::Test {
protected:
    // The platform types must be in the global registry before a test looks up "AudioSource" by
    // name. Steady samples make the expected output plain arithmetic: clip level times source
    // volume times master volume.
    DesktopAudioTest() {
        registerPlatformTypes(TypeRegistry::global());
        test::writeSteadyWav(dir / "theme.wav", kClipFrames, 0.5f);
        test::writeSteadyWav(dir / "boss.wav", kClipFrames, 0.25f);
        test::writeSteadyWav(dir / "beep.wav", 100, 0.5f);
    }
    // The second field asks for an output device; false leaves mixing to the test's own calls.
    DesktopAudioOptions silent() const { return {dir.path(), false}; }
    test::ScratchDir dir;
};

// One world and its sound, with a looping, play-on-awake music source under a parent.
struct MusicScene {
    // The order matters: the object is hidden before the source is added, the fields are set while
    // it cannot be enabled, and show() then enables it with playOnAwake already true.
    explicit MusicScene(const DesktopAudioOptions& options) : audio(options) {
        parent = world.runtime.createObject("Level");
        object = world.runtime.createObject("Music", parent);
        object->hide();  // so playOnAwake is set before the source is first enabled
        source = object->addComponent<AudioSource>();
        source->clip = "theme";
        source->loop = true;
        source->playOnAwake = true;
        object->show();
    }
    // Runs one update and returns the clip name of each voice left after it. Call it after every
    // change to a source, even where the result is ignored, since the voices follow the scene
    // through update().
    Clips sounding(float master = 1.0f) {
        audio.update(world.runtime, master);
        Clips clips;
        for (const VoiceState& voice : audio.voices()) clips.push_back(voice.clip);
        return clips;
    }
    // With 1 as the second argument each float is one frame, so mix(200) takes a voice 200 frames
    // further.
    std::vector<float> mix(std::size_t frames) {
        std::vector<float> out(frames);
        audio.mixInto(std::span<float>(out), 1);
        return out;
    }

    // The world is declared before the audio, so it is built first and outlives it.
    testing::TestWorld world;
    DesktopAudio audio;
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

// One row of the table: a change to a fresh scene, the clips expected after it, and optionally the
// way back. An empty Clips means silence.
struct SourceChange {
    const char* reason;
    std::function<void(MusicScene&)> change;
    Clips after;
    std::function<void(MusicScene&)> undo;  // empty: nothing to undo
    Clips afterUndo;
};

// Each row gets its own scene, so rows do not depend on their order. Two changes act on the object
// or its parent, others on the source's fields or calls, yet all are judged by the same voice
// list.
const SourceChange kSourceChanges[] = {
    {"hiding its object ends the music, showing it starts it again",
     [](MusicScene& s) { s.object->hide(); }, {}, [](MusicScene& s) { s.object->show(); }, {"theme"}},
    {"hiding a parent ends it as well",
     [](MusicScene& s) { s.parent->hide(); }, {}, [](MusicScene& s) { s.parent->show(); }, {"theme"}},
    {"stop() ends it, play() starts it again",
     [](MusicScene& s) { s.source->stop(); }, {}, [](MusicScene& s) { s.source->play(); }, {"theme"}},
    {"muting ends it, unmuting starts it again",
     [](MusicScene& s) { s.source->mute = true; }, {}, [](MusicScene& s) { s.source->mute = false; }, {"theme"}},
    {"disabling the source ends it, enabling plays it on awake again",
     [](MusicScene& s) { s.source->setEnabled(false); }, {}, [](MusicScene& s) { s.source->setEnabled(true); },
     {"theme"}},
    {"another clip takes over at once, not beside the old one",
     [](MusicScene& s) { s.source->clip = "boss"; }, {"boss"}, [](MusicScene& s) { s.source->clip = "theme"; },
     {"theme"}},
    {"destroying the object ends it for good",
     [](MusicScene& s) {
         // A frame runs after destroy() before the voices are read. The row has no undo because
         // the scene's object and source pointers must not be used after this.
         s.world.runtime.destroy(*s.object);
         s.world.frames(1);
     },
     {}, {}, {}},
    {"a hidden source that is told to play stays silent",
     [](MusicScene& s) {
         // Hiding comes first, so play() reaches a source that is already hidden.
         s.object->hide();
         s.source->play();
     },
     {}, {}, {}},
};

TEST_F(DesktopAudioTest, FollowsAPlayingLoopingSourceThroughEveryChange) {
    for (const SourceChange& c : kSourceChanges) {
        SCOPED_TRACE(c.reason);
        MusicScene scene(silent());
        // An assertion, not an expectation: without music to begin with, a row that expects
        // silence would pass for the wrong reason.
        ASSERT_EQ(scene.sounding(), Clips{"theme"});
        EXPECT_EQ(scene.sounding(), Clips{"theme"}) << "a second frame must not start a second voice";
        c.change(scene);
        EXPECT_EQ(scene.sounding(), c.after);
        // A row's {} makes an empty std::function, which tests false.
        if (!c.undo) continue;
        c.undo(scene);
        EXPECT_EQ(scene.sounding(), c.afterUndo);
    }
}

TEST_F(DesktopAudioTest, MusicSoundsAtItsVolumeUnderTheMasterVolume) {
    MusicScene scene(silent());
    scene.source->volume = 0.3f;
    // Called for its update, which hands both volumes to the voice; the returned names are not
    // needed.
    scene.sounding(0.5f);
    const std::vector<float> out = scene.mix(1000);  // past the loop's fade-in
    // The clip is steady at 0.5, so the last sample is 0.5 * 0.3 * 0.5 = 0.075, and 0.15 once the
    // volume is doubled. The three mixes take at most 3000 of the clip's 4410 frames, so none
    // reaches the loop's seam.
    EXPECT_NEAR(out.back(), 0.5f * 0.3f * 0.5f, 1e-4f);
    scene.source->volume = 0.6f;
    scene.sounding(0.5f);
    EXPECT_NEAR(scene.mix(1000).back(), 0.5f * 0.6f * 0.5f, 1e-4f) << "a volume change follows while it plays";
    scene.sounding(0.0f);
    EXPECT_NEAR(scene.mix(1000).back(), 0.0f, 1e-6f) << "sound off in the settings";
}

TEST_F(DesktopAudioTest, ANonLoopingSourcePlaysItsClipOncePerPlay) {
    MusicScene scene(silent());
    // The scene has already started its source, but no update has run yet, so the first one sees
    // the short clip without looping.
    scene.source->loop = false;
    scene.source->clip = "beep";
    EXPECT_EQ(scene.sounding(), Clips{"beep"});
    // The beep has 100 frames, so 200 run well past its end.
    scene.mix(200);  // the beep has played through; the source still reads playing
    ASSERT_TRUE(scene.source->isPlaying());
    EXPECT_EQ(scene.sounding(), Clips{}) << "it is not played again while nothing restarted it";
    scene.source->stop();
    // This update lets the audio see the source stopped. It must stay between stop() and play(),
    // so that the next play is seen as a new start.
    scene.sounding();
    scene.source->play();
    EXPECT_EQ(scene.sounding(), Clips{"beep"});
}

TEST_F(DesktopAudioTest, OneShotsPlayAtTheirVolumeUnderTheMasterAndEnd) {
    testing::TestWorld world;
    DesktopAudio audio(silent());
    audio.playOneShot({"beep", "/Main Camera", 0.8f}, 0.5f);
    // Its volume of 0 means no voice is made, which is why the count below is one and not two.
    audio.playOneShot({"beep", "/Weapon", 0.0f}, 0.5f);  // a muted source's shot
    ASSERT_EQ(audio.voices().size(), 1u);
    // 150 frames cover the 100 of the beep and some silence after it: sample 0 is 0.5 * 0.8 * 0.5
    // = 0.2 and sample 120 is exactly zero.
    std::vector<float> out(150);
    audio.mixInto(std::span<float>(out), 1);
    EXPECT_NEAR(out[0], 0.5f * 0.8f * 0.5f, 1e-4f) << "a shot is heard in full from its first sample";
    EXPECT_EQ(out[120], 0.0f);
    // No update has run, so mixing past the end is itself enough to drop a finished shot.
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(DesktopAudioTest, ASceneLoadHandsTheMusicOverFromTheOldSceneToTheNew) {
    testing::TestWorld world;
    const auto musicScene = [](const std::string& clip) {
        // The clip name is captured by value because the builder runs at scene load, long after
        // the call that made it has returned.
        return [clip](Runtime& r) {
            auto* source = static_cast<AudioSource*>(
                r.addDormantComponent(*r.createDormant("Music", nullptr), *TypeRegistry::global().find("AudioSource")));
            source->clip = clip;
            source->loop = true;
            source->playOnAwake = true;
        };
    };
    world.scenes.add(0, "Boot", musicScene("theme"));
    world.scenes.add(1, "Menu", musicScene("boss"));
    DesktopAudio audio(silent());
    const auto sounding = [&] {
        audio.update(world.runtime, 1.0f);
        Clips clips;
        for (const VoiceState& voice : audio.voices()) clips.push_back(voice.clip);
        return clips;
    };
    world.runtime.loadSceneNow(0);
    EXPECT_EQ(sounding(), Clips{"theme"});
    // The first scene loads at once, while this load is followed by a frame before the sound is
    // read. One update must then both end "theme" and start "boss".
    world.runtime.loadScene(1);
    world.frames(1);
    EXPECT_EQ(sounding(), Clips{"boss"});
}

TEST_F(DesktopAudioTest, LoadsEveryWavOfTheFolderByNameAndABrokenOneStaysSilent) {
    test::writeBytes(dir / "broken.wav", "not a sound");
    test::writeBytes(dir / "notes.txt", "not a clip either");
    // The capture starts before the scene is built, as the warning is expected from loading the
    // folder.
    testing::LogCapture log;
    MusicScene scene(silent());
    EXPECT_EQ(scene.audio.clipCount(), 4u);  // theme, boss, beep and the silent broken one
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, (dir / "broken.wav").string()));
    scene.audio.playOneShot({"broken", "/Camera", 1.0f}, 1.0f);
    EXPECT_EQ(scene.sounding(), Clips{"theme"}) << "the rest plays on";
    // Playing the broken clip adds no second warning and, as the line above shows, no voice.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(DesktopAudioTest, AMissingFolderOrDeviceIsOneWarningEachAndTheGamePlaysOn) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because a later setenv() may invalidate the pointer getenv() returned.
    // Null is kept apart from an empty value, so the variable can be unset again at the end.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("SDL_AUDIODRIVER", "qf-no-such-driver", 1);  // SDL cannot start any output
    testing::LogCapture log;
    {
        // The inner block destroys the scene before the environment is put back. Here the second
        // option is true, so a device is really asked for and fails.
        MusicScene scene({dir / "nowhere", true});
        EXPECT_FALSE(scene.audio.hasDevice());
        EXPECT_EQ(log.count(LogLevel::Warning), 2);
        EXPECT_TRUE(log.has(LogLevel::Warning, (dir / "nowhere").string()));
        EXPECT_TRUE(log.has(LogLevel::Warning, "no sound"));
        EXPECT_EQ(scene.sounding(), Clips{});
        scene.world.frames(3);
    }
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace qf

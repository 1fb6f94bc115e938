// The mixer: what voices sum to, how they end and loop, volume glides, and clip loading.
#include "host/desktop/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/scratch_dir.hpp"
#include "host/desktop/wav_bytes.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// At 1000 Hz a glide lasts 10 samples, short enough to step past in a case.
constexpr int kRate = 1000;
// The cases size their waits by this: two glides are enough for a volume change to settle, half a
// glide is not. It must follow kRate, since ten samples at 1000 Hz are 10 ms.
constexpr std::size_t kGlide = 10;

// Each clip makes one kind of mistake visible. The samples of "ramp" all differ, so a wrong offset
// shows; "quarter" ends before "ramp" does; two of "loud" pass full scale in both directions;
// "steady" is constant, so a change in its output can only come from a gain.
void addTestClips(AudioMixer& mixer) {
    mixer.addClip("ramp", {0.1f, 0.2f, 0.3f, 0.4f});
    mixer.addClip("quarter", {0.25f, 0.25f});
    mixer.addClip("loud", {0.8f, -0.8f});
    mixer.addClip("steady", ClipSamples(200, 0.5f));
}

// The buffer holds samples, frames times channels, and starts at 9.0 so that a sample the mixer
// leaves unwritten fails the comparison instead of passing as silence. Zero frames is allowed and
// hands over an empty span.
std::vector<float> mixFloat(AudioMixer& mixer, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 9.0f);  // to be overwritten
    mixer.mix(std::span<float>(out), channels);
    return out;
}

class Mixer : public ::testing::Test {
protected:
    Mixer() { addTestClips(mixer); }
    // The qf:: is needed: inside the class this method hides the free function of the same name,
    // and the two-argument call would not compile.
    std::vector<float> mixFloat(std::size_t frames) { return qf::mixFloat(mixer, frames); }
    AudioMixer mixer{kRate};
};

struct MixCase {
    const char* reason;
    std::function<void(AudioMixer&)> setup;
    int channels;
    // The loop row skips 12 frames: more than the 10 of the fade-in, and a whole number of turns
    // of the 4-sample "ramp", so its expected samples start again at 0.1.
    std::size_t skip;  // frames mixed (and dropped) before the expected ones
    // Interleaved when there is more than one channel, so the length must be a multiple of
    // `channels`; the test derives the frame count from it.
    std::vector<float> expected;
};

const MixCase kMixCases[] = {
    {"one voice plays its clip sample for sample, then silence",
     [](AudioMixer& m) { m.play("ramp", 1.0f, false); }, 1, 0, {0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}},
    {"two voices sum",
     [](AudioMixer& m) { m.play("ramp", 1.0f, false);
         // While both sound, 0.1 + 0.25 = 0.35 and 0.2 + 0.25 = 0.45; then "quarter" has run out
         // and "ramp" goes on alone with 0.3 and 0.4.
         m.play("quarter", 1.0f, false); }, 1, 0,
     {0.35f, 0.45f, 0.3f, 0.4f, 0.0f}},
    {"a voice's volume scales it",
     [](AudioMixer& m) { m.play("ramp", 0.5f, false); }, 1, 0, {0.05f, 0.1f, 0.15f, 0.2f}},
    {"the master volume scales every voice",
     [](AudioMixer& m) { m.setMasterVolume(0.5f);
         // The first sample is (0.1 + 0.25 * 0.8) * 0.5 = 0.15. A master volume set before
         // anything sounds has to apply from sample 0, without a glide.
         m.play("ramp", 1.0f, false);
         m.play("quarter", 0.8f, false); }, 1, 0,
     {0.15f, 0.2f, 0.15f, 0.2f}},
    {"a loud sum is held at the limit, both ways, instead of clipping or wrapping round",
     [](AudioMixer& m) { m.play("loud", 1.0f, false);
         // Plain sums would be 1.6 and -1.6.
         m.play("loud", 1.0f, false); }, 1, 0, {AudioMixer::kLimit, -AudioMixer::kLimit, 0.0f}},
    {"a loop runs on from its last sample into its first (after its fade-in)",
     [](AudioMixer& m) { m.play("ramp", 1.0f, true); }, 1, 12, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f}},
    {"every channel of a frame gets the same sample",
     [](AudioMixer& m) { m.play("ramp", 1.0f, false); }, 2, 0,
     {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.0f, 0.0f}},
    {"a volume above 1 counts as 1",
     [](AudioMixer& m) { m.play("ramp", 3.0f, false); }, 1, 0, {0.1f, 0.2f, 0.3f, 0.4f}},
    {"a volume that is not a number is silence, not a poisoned mix",
     [](AudioMixer& m) {
         // NaN spreads through every sum it enters, so one bad voice would spoil the other; the
         // second voice has to come out untouched.
         m.play("ramp", std::nanf(""), false);
         m.play("quarter", 1.0f, false);
     },
     1, 0, {0.25f, 0.25f, 0.0f}},
};

TEST(MixerTable, MixesVoicesAsTheTableSays) {
    for (const MixCase& c : kMixCases) {
        SCOPED_TRACE(c.reason);
        // A new mixer for each row keeps voices, master volume and limiter state from leaking into
        // the next.
        AudioMixer mixer(kRate);
        addTestClips(mixer);
        c.setup(mixer);
        mixFloat(mixer, c.skip, c.channels);
        // For the stereo row, 10 expected values over 2 channels make 5 frames.
        const auto frames = c.expected.size() / static_cast<std::size_t>(c.channels);
        const std::vector<float> out = mixFloat(mixer, frames, c.channels);
        // Stops here on a mismatch, because the loop below indexes both vectors by the size of
        // one.
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << "sample " << i;
    }
}

// A burst of fire: two dozen loud shots started a few samples apart, as a fast rifle and the
// enemies' guns do, whose plain sum would reach several times full scale.
TEST_F(Mixer, ALoudBurstStaysWithinFullScaleAndTheQuietAfterItIsHeardAsItIs) {
    ClipSamples shot(300);
    for (std::size_t i = 0; i < shot.size(); ++i) {
        // A decaying tone: it falls to about 37% after 80 samples and swings once in about 9, so
        // shots 7 samples apart partly add up and partly cancel.
        shot[i] = 0.9f * std::exp(-static_cast<float>(i) / 80.0f) * std::sin(static_cast<float>(i) * 0.7f);
    }
    mixer.addClip("shot", shot);
    std::vector<std::int16_t> burst;
    for (int n = 0; n < 24; ++n) {
        mixer.play("shot", 1.0f, false);
        std::vector<std::int16_t> out(7);
        mixer.mix(std::span<std::int16_t>(out), 1);
        burst.insert(burst.end(), out.begin(), out.end());
    }
    // The last shot starts at sample 161 and is 300 long, so it ends at 461; the 168 samples so
    // far plus these 400 cover it.
    std::vector<std::int16_t> tail(400);
    mixer.mix(std::span<std::int16_t>(tail), 1);
    burst.insert(burst.end(), tail.begin(), tail.end());
    int loudest = 0;
    for (std::int16_t s : burst) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_LE(loudest, std::lround(AudioMixer::kLimit * 32767.0f)) << "the burst clips";
    // The lower bound matters as much as the upper one: a mixer that put out silence would pass
    // the check above.
    EXPECT_GT(loudest, std::lround(0.8f * AudioMixer::kLimit * 32767.0f)) << "the limiter muted the burst";

    mixFloat(kRate);  // a second of quiet: the limiter lets go
    mixer.play("quarter", 1.0f, false);
    EXPECT_NEAR(mixFloat(1)[0], 0.25f, 1e-3f);
}

TEST_F(Mixer, AOneShotEndsAfterItsLastSampleAndItsIdStaysDead) {
    const VoiceId shot = mixer.play("ramp", 1.0f, false);
    ASSERT_NE(shot, kNoVoice);
    // Three of the four samples leave the voice alive; the fourth must end it within the same mix
    // call, not on the next one.
    mixFloat(3);
    EXPECT_TRUE(mixer.playing(shot));
    mixFloat(1);
    EXPECT_FALSE(mixer.playing(shot));
    EXPECT_TRUE(mixer.voices().empty());

    const VoiceId next = mixer.play("ramp", 1.0f, false);
    EXPECT_NE(next, shot);  // a stale id must never name the new voice
    mixer.stop(shot);
    EXPECT_TRUE(mixer.playing(next));
}

TEST_F(Mixer, StoppingFadesOutInsteadOfCuttingMidWave) {
    const VoiceId music = mixer.play("steady", 1.0f, true);
    mixFloat(kGlide * 2);
    mixer.stop(music);
    // The id is dead as soon as stop returns, although the voice is still fading and is heard in
    // the next samples.
    EXPECT_FALSE(mixer.playing(music));
    const std::vector<float> out = mixFloat(kGlide + 5);
    // One step of an even fade over 10 samples takes 0.5 to 0.45, which clears this bound; a cut
    // would give 0.
    EXPECT_GT(out[0], 0.4f);  // it falls, it does not jump
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]) << "sample " << i;
    EXPECT_FLOAT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST_F(Mixer, VolumeChangesGlideSoNoSampleJumps) {
    const VoiceId music = mixer.play("steady", 1.0f, true);
    const std::vector<float> fadeIn = mixFloat(kGlide * 2);
    EXPECT_LT(fadeIn[0], 0.1f);           // a loop starts anywhere in its wave, so it fades in
    EXPECT_FLOAT_EQ(fadeIn.back(), 0.5f);
    mixer.setVolume(music, 0.2f);
    mixer.setMasterVolume(0.5f);
    const std::vector<float> out = mixFloat(kGlide * 2);
    // Both changes land together, yet the first sample may drop by no more than a tenth of the old
    // level: from 0.5 to 0.45 at the lowest.
    const float step = 0.5f / static_cast<float>(kGlide);
    EXPECT_GE(out[0], 0.5f - step - 1e-6f);
    EXPECT_NEAR(out.back(), 0.5f * 0.2f * 0.5f, 1e-6f);
}

TEST_F(Mixer, ManyShotsEndTheOldestShotsButNeverTheMusic) {
    const VoiceId music = mixer.play("steady", 1.0f, true);
    // Nothing is mixed in between, so no shot ends by itself and the mixer has to drop some. The
    // music is the oldest voice, so dropping purely by age would take it first.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 8; ++i) mixer.play("ramp", 1.0f, false);
    EXPECT_EQ(mixer.voices().size(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(mixer.playing(music));
}

TEST_F(Mixer, AClipNeverLoadedWarnsOnceAndStaysSilent) {
    testing::LogCapture log;
    EXPECT_EQ(mixer.play("thunder", 1.0f, false), kNoVoice);
    EXPECT_EQ(mixer.play("thunder", 1.0f, true), kNoVoice);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "\"thunder\""));
    const std::vector<float> out = mixFloat(4);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

class MixerFiles : public ::testing::Test {
protected:
    test::ScratchDir dir;
    AudioMixer mixer{44100};
};

TEST_F(MixerFiles, LoadsAWavOfAnotherRateAndLayoutAsMonoAtItsOwnRate) {
    // Stereo at half the rate: every frame reads 0.5 on the left and 0.25 on the right.
    std::vector<std::int16_t> frames;
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at the mixer's 44100.
    for (int i = 0; i < 2205; ++i) frames.insert(frames.end(), {16384, 8192});
    test::writeBytes(dir / "tone.wav", test::wavBytes(frames, 22050, 2));
    ASSERT_TRUE(mixer.loadClip("tone", dir / "tone.wav"));
    const VoiceId voice = mixer.play("tone", 1.0f, false);
    std::vector<float> out(4410 + 100);
    mixer.mix(std::span<float>(out), 1);
    EXPECT_NEAR(out[2000], 0.375f, 0.01f);  // the channels' mean
    // Frame 4300 lies beyond the 2205 frames of the file, so a clip played without resampling
    // would already be silent here.
    EXPECT_NEAR(out[4300], 0.375f, 0.02f);  // twice the frames at twice the rate
    EXPECT_EQ(out[4500], 0.0f);
    EXPECT_FALSE(mixer.playing(voice));
}

struct BadFile {
    const char* reason;
    std::string bytes;  // empty: no file at all
};

TEST_F(MixerFiles, AMissingOrBrokenWavWarnsOnceNamingTheFileAndTheClipStaysSilent) {
    // The broken variants are cut from this valid file, so each differs from it in one respect;
    // the swapped format bytes keep the length unchanged.
    const std::string good = test::wavBytes(std::vector<std::int16_t>(64, 1000), 44100, 1);
    const BadFile cases[] = {
        {"the file is not there", ""},
        {"the file is not a WAV at all", "these are not the bytes of a sound"},
        {"the header breaks off", good.substr(0, 30)},
        {"the format chunk names no known encoding", good.substr(0, 20) + std::string("\x34\x12", 2) + good.substr(22)},
        {"the data chunk holds nothing", test::wavBytes({}, 44100, 1)},
    };
    int n = 0;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::filesystem::path file = dir / ("bad" + std::to_string(n++) + ".wav");
        if (!c.bytes.empty()) test::writeBytes(file, c.bytes);
        // A new capture for each file makes the count below mean one warning for load and play
        // together.
        testing::LogCapture log;
        EXPECT_FALSE(mixer.loadClip("bad", file));
        // The name stays known after a failed load, which is why the play below adds no second
        // warning.
        EXPECT_TRUE(mixer.hasClip("bad"));
        EXPECT_EQ(mixer.play("bad", 1.0f, true), kNoVoice);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.has(LogLevel::Warning, file.string()));
    }
}

}  // namespace
}  // namespace qf

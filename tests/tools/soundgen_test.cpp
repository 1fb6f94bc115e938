// The sound generator: a valid clip for every clip name the game plays, sounds within full
// scale, loops of half a minute that join up, one-shots that end in silence, the same bytes
// on every run.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/desktop/audio_mixer.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Every scene-data field that names a clip. A new field that plays a clip belongs here, so
// its clips are checked for a recipe (SceneClipFieldsAreAllKnown points at one left out).
const std::set<std::string> kClipFields = {"clip", "clickSound", "bonusSound", "shotsound", "clipshoot", "Shot",
                                           "fireClip"};

// Words of a field name that suggest it holds a clip.
constexpr const char* kClipishWords[] = {"sound", "clip", "shot", "music"};

// One place that plays a clip. `where` only feeds failure messages, and `loops` decides which set
// of checks the clip has to pass.
struct ClipUse {
    std::string clip;
    std::string where;
    bool loops = false;
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char outside ASCII can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A plain name, not a reference to an object ("/Music", "./Child") or a template ("#Bullet").
bool plainName(const std::string& value) {
    // The empty check comes first, so value[0] is read only when there is a first character.
    return !value.empty() && value[0] != '/' && value[0] != '.' && value[0] != '#';
}

// A field's name in scene data: "clip" in a component's fields, "AudioSource.clip" or
// "Body:AudioSource.clip" in an instance's settings.
std::string fieldName(const std::string& key) {
    // The last dot counts, so a path with several dots still yields the final part; a key without
    // a dot comes back whole.
    const auto dot = key.rfind('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

// Only the field is lowered, so the entries of kClipishWords must be lower case. The match is on
// substrings: "fireClip" is caught by "clip", and a field like "screenshotName" would be caught by
// "shot".
bool clipish(const std::string& field) {
    return std::any_of(std::begin(kClipishWords), std::end(kClipishWords),
                       [&](const char* word) { return lower(field).find(word) != std::string::npos; });
}

// Walks the JSON depth first and appends to both lists, which it never clears, so one pair of
// vectors can gather several files. Strings, numbers and nulls end the recursion.
void collectUses(const nlohmann::json& node, const std::string& file, std::vector<ClipUse>& uses,
                 std::vector<std::string>& unknownFields) {
    if (node.is_array()) {
        for (const auto& item : node) collectUses(item, file, uses, unknownFields);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        const std::string field = fieldName(key);
        if (value.is_string() && kClipFields.contains(field)) {
            // The loop flag is looked up beside the clip under the same prefix:
            // "Body:AudioSource.clip" is 21 characters, the last 4 are dropped, and
            // "Body:AudioSource.loop" remains. Using the bare name "loop" would miss the flag in
            // an instance's settings.
            const std::string loopKey = key.substr(0, key.size() - field.size()) + "loop";
            // An empty clip field plays nothing, so it is skipped here; being a known field, it
            // does not reach the branch for unknown ones either.
            if (!value.get<std::string>().empty()) {
                // A missing loop flag counts as false, while one that is present but not a boolean
                // makes value() throw.
                uses.push_back({value.get<std::string>(), file + " " + key, node.value(loopKey, false)});
            }
        } else if (value.is_string() && plainName(value.get<std::string>()) && clipish(field)) {
            unknownFields.push_back(file + " " + key);
        }
        collectUses(value, file, uses, unknownFields);
    }
}

struct SceneScan {
    std::vector<ClipUse> uses;
    std::vector<std::string> unknownFields;
};

// Reads the scenes from disk on each call, without descending into subfolders. Directory order is
// unspecified, so nothing may depend on the order of the uses. Malformed JSON throws out of
// parse() and fails the calling test.
SceneScan scanScenes() {
    SceneScan scan;
    for (const auto& entry : fs::directory_iterator(fs::path(QF_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collectUses(nlohmann::json::parse(in), entry.path().filename().string(), scan.uses, scan.unknownFields);
    }
    return scan;
}

// The clips the game plays: the shipped scenes' clip fields and the code's own defaults.
std::vector<ClipUse> clipsTheGamePlays() {
    std::vector<ClipUse> uses = scanScenes().uses;
    registerPlatformTypes(TypeRegistry::global());
    registerKitTypes(TypeRegistry::global());
    testing::TestWorld world;
    // The default is read from a live component instead of being repeated here, so changing it in
    // FpsWeapon changes what is checked. The scene scan alone would miss a clip that no scene
    // names.
    const auto* weapon = world.runtime.createObject("Weapon")->addComponent<FpsWeapon>();
    uses.push_back({weapon->fireClip, "FpsWeapon::fireClip by default", false});
    return uses;
}

// `samples` is only worth reading while `problem` is empty.
struct Wav {
    std::string problem;  // empty when the file is a 16-bit mono PCM WAV at 44.1 kHz
    std::vector<float> samples;
};

// Builds the value from the highest byte down: 44 AC 00 00 becomes 0x0000AC44, which is 44100. The
// cast to unsigned char stops bytes of 0x80 and up from sign-extending over the others. The caller
// must make sure that at + count lies within the string and that count is at most 4.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Expects the plain layout with a 44-byte header and the samples right after it. A WAV with an
// extra chunk before "data" is reported as a problem, even though other readers might accept it.
Wav readWav(const fs::path& file) {
    if (!fs::exists(file)) return {"no such file", {}};
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    // The length test must stay first: the fixed offsets read below, up to byte 43, rely on it.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return {"no RIFF WAVE header", {}};
    }
    // The RIFF size leaves out the first 8 bytes, and the data size the whole header. A clip of
    // 100 samples is 244 bytes long, with 236 in the first field and 200 in the second.
    if (littleEndian(bytes, 4, 4) + 8 != bytes.size()) return {"the RIFF size is not the file's size", {}};
    if (bytes.compare(12, 4, "fmt ") != 0 || littleEndian(bytes, 20, 2) != 1) return {"not PCM", {}};
    if (littleEndian(bytes, 22, 2) != 1 || littleEndian(bytes, 34, 2) != 16) return {"not 16-bit mono", {}};
    if (littleEndian(bytes, 24, 4) != 44100) return {"not at 44100 Hz", {}};
    if (bytes.compare(36, 4, "data") != 0 || littleEndian(bytes, 40, 4) != bytes.size() - 44) {
        return {"the data size is wrong", {}};
    }
    Wav wav;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The cast to int16_t brings the sign back: 0xFFFF is read as 65535 and becomes -1.
        // Dividing by 32767 maps the largest positive sample to exactly 1.
        wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(littleEndian(bytes, at, 2))) / 32767.0f);
    }
    // A file that is nothing but a header, with a data size of 0, passes the checks above and is
    // caught here.
    if (wav.samples.empty()) wav.problem = "no samples";
    return wav;
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The process id keeps test runs going on at the same time apart; remove_all clears what an
// earlier process with the same id may have left.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("qf-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The single quotes keep a path with spaces in one piece for the shell. The result is what
// std::system returns, not a plain exit code, so callers only compare it with 0.
int runGenerator(const fs::path& dir) {
    return std::system((std::string("'") + QF_SOUNDGEN_BINARY + "' '" + dir.string() + "'").c_str());
}

// The generator runs once for the suite and the tests share its folder, so a test must not change
// the files in it.
class SoundGenerator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = freshDir("soundgen");
        status_ = runGenerator(dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    // The status is checked here, not in SetUpTestSuite, so that each test fails with the message
    // and its body is skipped.
    void SetUp() override { ASSERT_EQ(status_, 0) << "qf_soundgen failed"; }

    // Sorted, because directory order is unspecified. Every entry is returned, so a file that is
    // not a clip would fail the tests that read them all.
    static std::vector<fs::path> clipFiles() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static inline fs::path dir_;
    static inline int status_ = -1;
};

TEST_F(SoundGenerator, EveryClipTheGamePlaysHasAValidWav) {
    const std::vector<ClipUse> uses = clipsTheGamePlays();
    // Keeps the test from passing on an empty scan. The weapon's default adds one use, so the
    // scenes must supply at least four.
    ASSERT_GE(uses.size(), 5u) << "the scan found too few clips; has the scene layout changed?";
    for (const ClipUse& use : uses) {
        const Wav wav = readWav(dir_ / (use.clip + ".wav"));
        EXPECT_EQ(wav.problem, "") << "\"" << use.clip << "\" (" << use.where
                                   << ") has no valid clip: give it a recipe";
    }
}

TEST_F(SoundGenerator, SceneClipFieldsAreAllKnown) {
    for (const std::string& field : scanScenes().unknownFields) {
        ADD_FAILURE() << field << " looks like it names a clip: add it to kClipFields, or rename it";
    }
}

// Whether the jump from the last sample back to the first is no rougher than the roughest
// point inside: the error of predicting each sample from the two before it, measured on the
// clip averaged over 8 samples (wrapping round), so hi-hat fizz does not hide a click.
bool joinsSmoothly(const std::vector<float>& clip) {
    // The clip must be longer than 10 samples: n - kWidth is unsigned and would wrap below 8, and
    // up to 10 the interior loop has no points to measure.
    constexpr std::size_t kWidth = 8;
    const std::size_t n = clip.size();
    std::vector<float> s(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < kWidth; ++k) s[i] += clip[(i + k) % n] / static_cast<float>(kWidth);
    }
    const auto error = [&](std::size_t i) {
        // Continues the line through the two samples before: after 0.1 and 0.2 it expects 0.3, so
        // 0.35 is an error of 0.05. The modulo lets i run past the end into the start of the clip.
        return std::abs(s[i % n] - (2.0f * s[(i + n - 1) % n] - s[(i + n - 2) % n]));
    };
    float roughest = 0.0f;
    // Stops at n - 9, whose averaging window ends at n - 2, so no wrapped sample counts towards
    // the roughness inside.
    for (std::size_t i = 2; i + kWidth < n; ++i) roughest = std::max(roughest, error(i));
    float seam = 0.0f;
    // Windows wrap from s[n - 7] on, and error(n + 1) is the last to use one, through s[n - 1].
    // This range covers them all.
    for (std::size_t i = n - kWidth; i < n + 2; ++i) seam = std::max(seam, error(i));
    return seam <= roughest;
}

TEST_F(SoundGenerator, ClipsSoundWithinFullScaleLoopsJoinAndOneShotsEndInSilence) {
    std::set<std::string> loops;
    for (const ClipUse& use : clipsTheGamePlays()) {
        // One looping use is enough to hold a clip to the loop rules. A generated clip that no use
        // loops is checked as a one-shot, so unused music would fail the 12-second limit.
        if (use.loops) loops.insert(use.clip);
    }
    ASSERT_FALSE(loops.empty());
    for (const fs::path& file : clipFiles()) {
        SCOPED_TRACE(file.filename().string());
        const Wav wav = readWav(file);
        // Fatal on purpose: the checks below need samples, and back() on an empty vector is
        // undefined.
        ASSERT_EQ(wav.problem, "");
        float peak = 0.0f;
        for (float s : wav.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << "too quiet to hear over the music";
        EXPECT_LT(peak, 0.95f) << "at full scale it clips once mixed";
        if (loops.contains(file.stem().string())) {
            EXPECT_TRUE(joinsSmoothly(wav.samples)) << "the loop clicks where it starts over";
            // Goes with kMinLoopSeconds in the generator's music.hpp; lowering that constant can
            // make this fail.
            EXPECT_GE(wav.samples.size(), 30u * 44100u) << "a loop this short is heard repeating";
            EXPECT_LT(wav.samples.size(), 60u * 44100u) << "a loop of more than a minute";
            continue;
        }
        EXPECT_LT(wav.samples.size(), 12u * 44100u) << "a one-shot of more than a few seconds";
        const auto firstSound =
            std::find_if(wav.samples.begin(), wav.samples.end(), [](float s) { return std::abs(s) > 0.01f; });
        // 441 samples are 10 ms at 44.1 kHz. If no sample passes 0.01, the distance is the whole
        // length of the clip.
        EXPECT_LT(firstSound - wav.samples.begin(), 441) << "a one-shot must sound at once, not after a pause";
        EXPECT_LT(std::abs(wav.samples.back()), 0.001f) << "a one-shot cut off mid-wave clicks";
    }
}

TEST_F(SoundGenerator, TheHostsMixerLoadsEveryClip) {
    AudioMixer mixer(44100);
    for (const fs::path& file : clipFiles()) {
        EXPECT_TRUE(mixer.loadClip(file.stem().string(), file)) << file;
    }
}

TEST_F(SoundGenerator, WritesTheSameBytesOnEveryRun) {
    const fs::path again = freshDir("soundgen-again");
    ASSERT_EQ(runGenerator(again), 0);
    for (const fs::path& file : clipFiles()) {
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps the binary contents out of the
        // failure message.
        EXPECT_TRUE(fileBytes(file) == fileBytes(again / file.filename()))
            << file.filename() << " differs between runs";
    }
    fs::remove_all(again);
}

TEST(SoundGeneratorUsage, RefusesAFolderThatIsNotThere) {
    // The path is only put together, not made with freshDir, which would create the folder.
    const fs::path nowhere = fs::temp_directory_path() / ("qf-" + std::to_string(::getpid()) + "-no-such-folder");
    EXPECT_NE(runGenerator(nowhere), 0);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace qf

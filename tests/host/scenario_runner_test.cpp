// The scenario runner on a tiny content directory: commands map onto frames of the virtual
// clock, conditions read what a player would see, and a failure says what was seen.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/sqlite_store.hpp"
#include "engine/scratch_dir.hpp"
#include "host/session/game_session.hpp"
#include "host/headless/scenario_command.hpp"
#include "host/scenario_probe.hpp"

namespace qf::testing {
namespace {

// Runs whole scenario texts through runScenarioText on the tiny content directory and judges them
// by exit status, transcript and error stream. SetUp registers the probe and fixes the frame time.
// Tests may then change the options before calling run(), which empties both streams and starts a
// new run. The status is 0 when every line held and 1 otherwise, and the transcript's last line is
// the verdict or the failure. Two tables of text and expectation are avoided by keeping long
// successful scripts in their own tests and short failing ones in a table.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runner is not handed a registry, so the probe has to be in the global one. Repeating
        // this for each test is harmless, as a second registration keeps the first.
        registerProbeTypes();
        options.contentDir = std::string(QF_TEST_DATA_DIR) + "/tiny";
        // The frame counts in the scripts rest on this value: wait 1 is ten frames, and a limit of
        // 0.5 s is five.
        options.frameTime = 0.1;
    }
    // Clearing the streams first lets one test run several scripts without seeing the output of an
    // earlier one.
    int run(const std::string& script) {
        out.str({});
        err.str({});
        return runScenarioText("t.scenario", script, options, out, err);
    }
    /// The last line the run printed.
    std::string lastLine() const {
        std::string text = out.str();
        // With the final line break left in place, the search below would find it and return an
        // empty string.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // When the text is a single line, rfind returns npos, and npos + 1 wraps to 0, so the
        // whole text is returned.
        return text.substr(text.rfind('\n') + 1);
    }
    ScenarioOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

// The probe counts its updates, which makes frames visible: 1 after the load, 11 after wait 1. The
// until then stops on the first frame that reaches 20, within its limit of ten frames, and the
// exact comparison after it shows that no further frame ran.
TEST_F(ScenarioRunnerTest, CommandsDriveTheGameAndConditionsReadIt) {
    const char* script = R"(
load 0
expect scene 0
# the load ran the scene's first frame; a second of real time is ten frames of 0.1 s
expect field ScenarioProbe.updates == 1
wait 1
expect field ScenarioProbe.updates == 11
press ScenarioProbe.panel
expect field ScenarioProbe.count == 1
expect played "click" == 1
slide ScenarioProbe.panels[0] 0.75
expect slider ScenarioProbe.panel == 0.75
expect field ScenarioProbe.level == 0.75
expect fill ScenarioProbe.panel == 0.25
expect text ScenarioProbe.caption == "Gold: 5"
expect hidden ScenarioProbe.panels[1]
show ScenarioProbe.panels[1]
expect shown ScenarioProbe.panels[1]
hide ScenarioProbe.panel
expect hidden ScenarioProbe.panel
store set gold int 700
expect key gold == 700
call ScenarioProbe.SetLabel "two words"
expect field ScenarioProbe.label == "two words"
call ScenarioProbe.Send
expect event probeSent level=7
call ScenarioProbe.OpenPage
expect opened-url "example.org"
call ScenarioProbe.Warn
expect log warning "probe warns"
expect no-errors
until field ScenarioProbe.updates >= 20 within 1
expect field ScenarioProbe.updates == 20
expect timescale == 1
expect volume == 1
load 1
expect scene 1
)";
    ASSERT_EQ(run(script), 0) << out.str() << err.str();
    const std::string transcript = out.str();
    // The 1 in the event and in the warning is the probe's count, raised by the press; the 7 is
    // fixed in Send. The lines are searched for one by one, so their order is not checked.
    for (const char* line : {"scene 0 Tiny\n", "event probeSent count=1 level=7\n",
                             "opened-url https://example.org/probe\n", "warning probe warns at 1\n",
                             "scene 1 Second\n"}) {
        EXPECT_NE(transcript.find(line), std::string::npos) << "transcript lacks " << line << transcript;
    }
    EXPECT_EQ(lastLine(), "scenario ok");
}

// The probe writes its time in update(), so a clock command shows after the next frame. The load's
// frame and nine more still read 12:00:00, and the eleventh reads 12:00:01. Advancing 3600 s from
// 23:59:59 on 30 June crosses into July, and -86400 s goes back one day. An angle of -45 degrees
// reads as 315. The marker's y is the group's -2 plus 0.70711, the sine of 45 degrees.
TEST_F(ScenarioRunnerTest, TheClockThePointerTheTransformsAndNamedScenesAsTheAdditionsSay) {
    // The named delimiter is needed because "Coin (1)" contains a parenthesis followed by a quote,
    // which would end a plain raw literal.
    const char* script = R"script(
load 0
# the run starts at noon on the first of January and moves on with each frame's real time
expect field ScenarioProbe.now == "2026-01-01T12:00:00"
wait 0.9
expect field ScenarioProbe.now == "2026-01-01T12:00:00"
frames 1
expect field ScenarioProbe.now == "2026-01-01T12:00:01"
clock set 2026-06-30 23:59:59
frames 1
expect field ScenarioProbe.now == "2026-06-30T23:59:59"
clock advance 3600
frames 1
expect field ScenarioProbe.now == "2026-07-01T00:59:59"
clock advance -86400
frames 1
expect field ScenarioProbe.now == "2026-06-30T00:59:59"
call ScenarioProbe.Place 4 0.5 "two words"
expect field ScenarioProbe.count == 4
expect field ScenarioProbe.level == 0.5
expect field ScenarioProbe.label == "two words"
pointer 10 20
tap
expect field ScenarioProbe.touches == 1
expect field ScenarioProbe.releases == 0
frames 1
expect field ScenarioProbe.releases == 1
expect objects "Coin" == 2
expect objects "Coin (1)" == 1
expect objects "Nothing" == 0
expect angle CanvasGroup z == 45
expect angle CanvasGroup x == 0
expect angle ScenarioProbe.marker z == 315
expect position CanvasGroup y == -2
expect position ScenarioProbe.marker x == 3.70711
expect position ScenarioProbe.marker y == -1.29289
expect position ScenarioProbe.marker z == 0.5
expect alpha CanvasGroup == 0.5
expect field CanvasGroup:Text.text == "Spin"
expect shown CanvasGroup
load Demo
expect field Text.text == "Demo"
expect objects "Coin" == 0
)script";
    ASSERT_EQ(run(script), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("Demo"), std::string::npos) << "the transcript names the scene loaded by name";
}

// The failure is compared whole, including the file name and line number in front.
struct FailingScript {
    const char* script;
    const char* failure;  // the last line printed
    const char* reason;
};

constexpr FailingScript kFailures[] = {
    {"store set gold int 500\nexpect key gold == 700", "t.scenario:2: expected key gold == 700, found 500",
     "expect says what it saw"},
    {"load 0\nuntil field ScenarioProbe.count == 1 within 0.5",
     "t.scenario:2: field ScenarioProbe.count == 1 did not hold within 0.5 s, found 0", "until gives up in real time"},
    {"load 0\nkill-enemies 1", "t.scenario:2: kill-enemies 1: there is no live enemy in the loaded scenes",
     "a kill needs that many live enemies"},
    {"load 0\nuntil enemies-alive == 1 within 0.5", "t.scenario:2: enemies-alive == 1 did not hold within 0.5 s, found 0",
     "the kits are wired in: the count is read"},
    {"load 0\nhurt-player 5", "t.scenario:2: hurt-player: no player in the loaded scenes", "the player must be there"},
    {"load 0\nhit-limb Head 10", "t.scenario:2: hit-limb: no active CharacterSetup in the loaded scenes",
     "a hit needs a character"},
    {"load 0\nexplode-character", "t.scenario:2: explode-character: no active CharacterSetup in the loaded scenes",
     "so does an explosion"},
    {"load 0\npress ScenarioProbe.panels[1]",
     "t.scenario:2: cannot press ScenarioProbe.panels[1]: /Canvas/Hidden is hidden",
     "a player cannot press the hidden"},
    {"load 0\npress ScenarioProbe.caption",
     "t.scenario:2: cannot press ScenarioProbe.caption: no Button on /Canvas/Caption", "only buttons are pressed"},
    {"load 0\nexpect shown ScenarioProbe.panels[5]",
     "t.scenario:2: expected shown ScenarioProbe.panels[5], found ScenarioProbe.panels[5] is out of range: "
     "the list has 2 entries",
     "an index past the list"},
    {"expect field ScenarioProbe.count == 0",
     "t.scenario:1: expected field ScenarioProbe.count == 0, found no active, enabled ScenarioProbe in the loaded "
     "scenes",
     "nothing is loaded before the first load"},
    {"load 0\ncall ScenarioProbe.Fail\nexpect no-errors",
     "t.scenario:3: expected no-errors, found 1 error(s), the first: /Probe: ScenarioProbe.Fail failed: "
     "probe failed on purpose",
     "a throwing operation is guarded and logged"},
    {"load 0\ncall ScenarioProbe.Quit\nframes 1", "t.scenario:3: the application has quit; no more frames run",
     "no frame runs after a quit"},
    {"load 7", "t.scenario:1: there is no scene with build index 7", "a scene the content does not have"},
    {"load Nowhere", "t.scenario:1: there is no scene named \"Nowhere\"", "a name the manifest does not have"},
    {"load 1002", "t.scenario:1: there is no scene with build index 1002",
     "a scene out of the build order is loaded by name only"},
    {"load 0\nexpect alpha ScenarioProbe.marker == 1",
     "t.scenario:2: expected alpha ScenarioProbe.marker == 1, found no CanvasGroup on /Wheel/Coin",
     "alpha needs a fade group"},
    {"load 0\nexpect field ScenarioProbe:Text.text == \"x\"",
     "t.scenario:2: expected field ScenarioProbe:Text.text == \"x\", found no Text on /Probe",
     "the other component must be on the same object"},
    {"load 0\nexpect objects \"Coin\" > 2", "t.scenario:2: expected objects \"Coin\" > 2, found 2",
     "objects says how many it counted"},
};

TEST_F(ScenarioRunnerTest, FailuresEndTheRunWithWhatWasSeen) {
    for (const FailingScript& failing : kFailures) {
        EXPECT_EQ(run(failing.script), 1) << failing.reason;
        // Earlier transcript lines, such as the loaded scene, stand before the failure, so the
        // last line is compared and the full output is printed on a mismatch.
        EXPECT_EQ(lastLine(), failing.failure) << failing.reason << "\n" << out.str();
    }
}

// The first line is valid and would print a scene line if it ran. Comparing the whole output shows
// that the entire text is parsed before the first command.
TEST_F(ScenarioRunnerTest, AnUnreadableLineStopsTheRunBeforeAnythingRuns) {
    EXPECT_EQ(run("load 0\nexpect sky == blue\n"), 1);
    EXPECT_EQ(out.str(), "t.scenario:2: unknown condition 'sky'\n") << "no scene was loaded";
}

// The same directory serves three runs: one writes the value, one is refused while the store is
// open here, and one reads the value back.
TEST_F(ScenarioRunnerTest, AGivenDataDirectoryKeepsTheStoreAndIsRefusedWhileAGameHoldsIt) {
    test::ScratchDir dir;
    options.dataDir = dir.path();
    ASSERT_EQ(run("store set gold int 5\n"), 0) << out.str() << err.str();
    {
        std::string error;
        // Held open until the end of this block, which stands in for a running game. Leaving the
        // block closes the store and frees the directory for the last run.
        auto store = SqliteStore::open(dir.path(), error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->getInt("gold"), 5) << "the store was committed when the run ended";
        // The stored value is 5, so the condition itself would hold and the status 1 comes from
        // the refusal.
        EXPECT_EQ(run("expect key gold == 5\n"), 1) << "a second game on the directory is refused";
        EXPECT_NE(err.str().find("strike scenario: "), std::string::npos) << err.str();
    }
    // Succeeds once the store above is closed, and shows that the refused run left the value
    // intact.
    EXPECT_EQ(run("expect key gold == 5\n"), 0) << out.str() << err.str();
}

}  // namespace
}  // namespace qf::testing

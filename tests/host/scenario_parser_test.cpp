// The scenario parser: every command and condition of the language reads, and a bad line
// fails with FILE:LINE and a message that says what is wrong, before anything runs.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "host/headless/scenario_parser.hpp"
#include "host/scenario_probe.hpp"

namespace qf::testing {
namespace {

// Feeds scenario text to parseScenario and checks the outcome, which is either a script of
// commands or one error message. Names such as ScenarioProbe.panel are resolved against the
// fixture's registry while parsing, so wrong fields, operations and value kinds are found without
// loading a scene. A table of bad lines pins the exact messages. The remaining tests cover line
// counting, the reading of every command and condition kind, and the values stored in the parsed
// commands.
class ScenarioParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Conditions such as ScenarioProbe:Text.text name platform types too. Without this call
        // they would fail as unknown types instead of testing the field after them.
        registerPlatformTypes(registry);
        registry.add<ScenarioProbe>("ScenarioProbe");
    }
    // The fixed file name is the prefix the expected errors start with, so changing it breaks the
    // comparisons below.
    ScenarioParse parse(const std::string& text) { return parseScenario("demo.scenario", text, registry); }
    // Each test fills its own registry, independent of the global one that registerProbeTypes
    // uses.
    TypeRegistry registry;
};

struct BadLine {
    const char* line;
    const char* message;  // the whole message after "demo.scenario:1: "
    const char* reason;
};

// Messages are compared whole, so rewording one in the parser means changing its row here. Rows
// show how far a line is read before it fails: in "frames 2 3" the 2 is taken as the count and the
// 3 is left over. Values are checked against the reflected type, so 1.5 is refused for the int
// field count, and Place reports a missing argument by number (needs 3, found 2) but a wrong one
// by kind.
constexpr BadLine kBadLines[] = {
    {"press Nope.panel", "unknown type 'Nope'", "a type the game does not register"},
    {"expect shown ScenarioProbe.pannel", "ScenarioProbe has no field 'pannel'", "a misspelt field"},
    {"call ScenarioProbe.Explode", "ScenarioProbe has no operation 'Explode'", "an operation the type does not bind"},
    {"expect sky == blue", "unknown condition 'sky'", "a condition the language does not have"},
    {"jump 3", "unknown command 'jump'", "a command the language does not have"},
    {"expect key gold === 700", "'===' is not a comparison (== != < <= > >=)", "a bad OP"},
    {"expect slider ScenarioProbe.panel 0.5", "'0.5' is not a comparison (== != < <= > >=)", "OP left out"},
    {"expect text ScenarioProbe.caption == \"Gold: 5", "missing closing quote", "a text that never ends"},
    {"frames", "expected a number of frames at the end of the line", "a command cut short"},
    {"frames 2 3", "unexpected '3'", "words left over"},
    {"frames -2", "a number of frames must not be negative, found -2", "frames cannot go back"},
    {"wait soon", "expected seconds (a number), found 'soon'", "a wait that is not a number"},
    {"until scene 1 within soon", "expected seconds (a number), found 'soon'", "a bad within"},
    {"press ScenarioProbe.panels", "ScenarioProbe.panels is a list: name an entry, ScenarioProbe.panels[i]",
     "a list needs an index"},
    {"show ScenarioProbe.panel[0]", "ScenarioProbe.panel is not a list", "an index on a single reference"},
    {"hide ScenarioProbe.panels[x]", "bad list index in 'ScenarioProbe.panels[x]'", "an index that is no number"},
    {"press ScenarioProbe.count", "ScenarioProbe.count does not refer to an object", "an int is no reference"},
    {"expect field ScenarioProbe.panel == 1", "ScenarioProbe.panel is not an int, float, bool or string field",
     "field reads plain values only"},
    {"expect field ScenarioProbe.count == 1.5", "count is an int field, found '1.5'", "the value must fit the field"},
    {"expect field ScenarioProbe.flag < true", "ScenarioProbe.flag is a bool field: compare with == or !=",
     "bools have no order"},
    {"call ScenarioProbe.SetLevel", "SetLevel needs a float argument", "a missing argument"},
    {"call ScenarioProbe.SetLevel high", "SetLevel takes a float argument, found 'high'",
     "an argument of the wrong kind"},
    {"call ScenarioProbe.Bump 3", "Bump takes no argument, found '3'", "an argument nobody takes"},
    {"call ScenarioProbe", "expected Type.Op, found 'ScenarioProbe'", "no operation named"},
    {"store set gold int many", "expected an int value, found 'many'", "a stored int that is no number"},
    {"store set gold long 5", "expected int, float or string, found 'long'", "a kind the store does not have"},
    {"store put gold int 5", "expected store set, found store 'put'", "store knows only set"},
    {"expect key gold == many", "expected an int, a float or a quoted string, found 'many'", "texts are quoted"},
    {"expect event gameWinv2 level", "expected PARAM=VALUE with a whole number VALUE, found 'level'",
     "a parameter without value"},
    {"expect log info \"ready\"", "expected error or warning, found 'info'", "only two log levels count"},
    {"focus away", "expected gained or lost, found 'away'", "focus has two states"},
    {"key Fire sideways", "expected down or up, found 'sideways'", "keys go down or up"},
    {"expect", "expected a condition at the end of the line", "expect without a condition"},
    {"load -1", "a scene build index must not be negative, found -1", "build indices start at 0"},
    {"call ScenarioProbe.Place 2 0.5", "Place needs 3 arguments, found 2", "an argument left out of several"},
    {"call ScenarioProbe.Place 2 high \"x\"", "Place takes a float argument, found 'high'",
     "each argument is read as its parameter's kind"},
    {"call ScenarioProbe.Place 2 0.5 \"x\" 4", "Place takes 3 argument(s), found '4' after them",
     "one argument too many"},
    {"clock set 2026-02-30 10:00:00", "expected YYYY-MM-DD HH:MM:SS, found '2026-02-30 10:00:00'",
     "a day the calendar does not have"},
    {"clock set 2026-01-01 7:00:00", "expected YYYY-MM-DD HH:MM:SS, found '2026-01-01 7:00:00'",
     "two digits for the hour"},
    {"clock set 2026-01-01", "expected a time HH:MM:SS at the end of the line", "a date without time"},
    {"clock advance soon", "expected seconds (a number), found 'soon'", "an advance that is not a number"},
    {"clock stop", "expected clock set or clock advance, found clock 'stop'", "clock knows set and advance"},
    {"expect angle ScenarioProbe.panel w == 4", "expected an axis (x, y or z), found 'w'", "three axes only"},
    {"expect position ScenarioProbe.panel x 4", "'4' is not a comparison (== != < <= > >=)", "OP after the axis"},
    {"expect objects \"Coin\" == two", "expected a count (a whole number), found 'two'", "objects counts"},
    {"expect field ScenarioProbe:Nope.x == 1", "unknown type 'Nope'", "the other type must exist"},
    {"expect field ScenarioProbe:Text.size == 1", "Text has no field 'size'", "the field is the other type's"},
    {"expect field ScenarioProbe:.text == 1", "expected Type:Other.field, found 'ScenarioProbe:.text'",
     "an empty other type"},
    {"expect field ScenarioProbe == 1", "expected Type.field, found 'ScenarioProbe'", "a value needs a field"},
    {"press ScenarioProbe", "expected Type.field, found 'ScenarioProbe'", "Type alone is for conditions"},
    {"hit-limb Head", "expected an amount of damage at the end of the line", "a hit needs its damage"},
    {"hit-limb Head 50 heavy", "expected a weapon type (an int), found 'heavy'", "weapon types are ints"},
    {"explode-character now", "unexpected 'now'", "an explosion takes no argument"},
};

TEST_F(ScenarioParserTest, BadLinesFailWithFileLineAndWhatIsWrong) {
    for (const BadLine& bad : kBadLines) {
        const ScenarioParse result = parse(bad.line);
        // An EXPECT and not an ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(result.script) << bad.reason;
        EXPECT_EQ(result.error, std::string("demo.scenario:1: ") + bad.message) << bad.reason;
    }
}

TEST_F(ScenarioParserTest, ErrorNamesItsLineAfterCommentsAndBlankLines) {
    const ScenarioParse result = parse("# a comment\n\nframes 1\n  \npress Nope.x\nframes 1\n");
    EXPECT_EQ(result.error, "demo.scenario:5: unknown type 'Nope'");
}

// Adding a command or condition kind to the language means adding a line to this script, since the
// sets gathered below must contain every enumerator.
TEST_F(ScenarioParserTest, EveryCommandAndConditionOfTheLanguageReads) {
    const char* script = R"(
load 2
frames 3
wait 1.5
until scene 1 within 3.5
until key gold >= 700
call ScenarioProbe.Bump
call ScenarioProbe.SetLevel 0.25
call ScenarioProbe.SetLabel "two words"
press ScenarioProbe.panels[1]
slide ScenarioProbe.panel 0.5
show ScenarioProbe.panels[0]
hide ScenarioProbe.caption
store set gold int 700
store set Volume float 0.5
store set Name string "Quill Fen"
focus lost
focus gained
key Fire down
button Jump up
axis Horizontal -0.5
pointer 640 360
kill-enemies 3
shoot-enemy
hurt-player 25
kill-player
expect scene 2
expect key Name == "Quill Fen"
expect key Volume < 0.75
expect shown ScenarioProbe.panel
expect hidden ScenarioProbe.panels[2]
expect text ScenarioProbe.caption != "#1 \"best\""  # a comment after a quoted text
expect fill ScenarioProbe.panel <= 1
expect slider ScenarioProbe.panel > 0
expect field ScenarioProbe.flag == true
expect field ScenarioProbe.label == plain
expect timescale == 0
expect volume != 1
expect event gameWinv2 level=3 death=0
expect log warning "not found"
expect log error "failed"
expect no-errors
expect opened-url "privacy"
expect played "click" == 2
expect enemies-alive == 0
load Demo
call ScenarioProbe.Place 2 0.5 "two words"
clock set 2026-03-04 05:06:07
clock advance -3600
tap
hit-limb Head 50 2
explode-character
expect objects "Coin" >= 2
expect angle ScenarioProbe.panel z == 45
expect position ScenarioProbe x < 1
expect alpha ScenarioProbe.panels[0] == 0.5
expect field ScenarioProbe:Text.text == "x"
)";
    const ScenarioParse result = parse(script);
    // Must stop the test on failure, because the loop below dereferences the script.
    ASSERT_TRUE(result.script) << result.error;
    std::set<CommandKind> commands;
    std::set<ConditionKind> conditions;
    for (const Command& command : result.script->commands) {
        commands.insert(command.kind);
        // An until line carries a condition too but is not counted here, so every condition kind
        // needs an expect line of its own.
        if (command.kind == CommandKind::Expect) conditions.insert(command.condition.kind);
    }
    // ExplodeCharacter and Alpha are the last enumerators: every kind was read at least once.
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(CommandKind::ExplodeCharacter) + 1);
    // A set holds a kind once however often it occurs, so the size matches only when none is
    // missing. When an enumerator is appended after Alpha, this line has to name the new last one.
    EXPECT_EQ(conditions.size(), static_cast<std::size_t>(ConditionKind::Alpha) + 1);
}

// Every line of the text is one command, so commands[i] belongs to line i + 1. Inserting a line in
// the middle shifts all the indices after it.
TEST_F(ScenarioParserTest, ValuesAreReadAsTheyAreMeant) {
    // Ordinary literals here, so a quote the parser should see as escaped is written with three
    // backslashes. A # inside the quotes belongs to the text; the one after them starts a comment.
    const ScenarioParse result = parse(
        "until scene 1\n"
        "expect text ScenarioProbe.caption == \"#1 \\\"best\\\"\" # trailing\n"
        "expect key gold == 700\n"
        "expect key Volume == 0.5\n"
        "call ScenarioProbe.SetLabel \"two words\"\n"
        "expect event gameWinv2 level=3 death=0\n"
        "load 2\n"
        "load Demo\n"
        "call ScenarioProbe.Place -2 1 \"x\"\n"
        "clock set 2026-03-04 05:06:07\n"
        "clock advance -0.5\n"
        "expect angle ScenarioProbe y >= 359.5\n"
        "hit-limb \"Right Hand\" 12.5\n");
    // Guards the dereference on the next line, which would be invalid after a parse error.
    ASSERT_TRUE(result.script) << result.error;
    const auto& commands = result.script->commands;
    // The same number field holds the time limit of an until, the seconds of a clock advance and
    // the damage of a limb hit.
    EXPECT_EQ(commands[0].number, 60.0) << "until waits 60 s of real time unless told";
    EXPECT_EQ(commands[1].condition.value, Literal(std::string("#1 \"best\""))) << "# and escaped quotes inside quotes";
    // The source starts after the word expect and ends before the trailing comment, with the
    // escapes kept.
    EXPECT_EQ(commands[1].condition.source, R"(text ScenarioProbe.caption == "#1 \"best\"")") << "shown as written";
    EXPECT_EQ(commands[2].condition.value, Literal(700)) << "a whole number compares as an int";
    EXPECT_EQ(commands[3].condition.value, Literal(0.5)) << "a fraction compares as a float";
    EXPECT_EQ(commands[4].args, std::vector<OpArg>{OpArg(std::string("two words"))});
    // The parameters are kept in a map sorted by name, so level=3 death=0 equals death=0 level=3.
    EXPECT_EQ(commands[5].condition.parameters, (std::map<std::string, int>{{"death", 0}, {"level", 3}}));
    EXPECT_EQ(commands[6].kind, CommandKind::Load) << "a number is a build index";
    EXPECT_EQ(commands[6].count, 2);
    EXPECT_EQ(commands[7].kind, CommandKind::LoadNamed) << "anything else a scene name";
    EXPECT_EQ(commands[7].name, "Demo");
    // The 1 is written as a whole number but stored as 1.0f, because Place declares a float there.
    // A key comparison has no declared type and goes by the spelling, as 700 and 0.5 show above.
    EXPECT_EQ(commands[8].args, (std::vector<OpArg>{-2, 1.0f, std::string("x")})) << "each as its parameter's kind";
    // The script separates date and time with a space, while the formatter puts a T between them.
    EXPECT_EQ(formatIsoLocal(commands[9].moment), "2026-03-04T05:06:07");
    EXPECT_EQ(commands[10].kind, CommandKind::ClockAdvance);
    EXPECT_EQ(commands[10].number, -0.5) << "the clock may go back";
    const Condition& angle = commands[11].condition;
    // A null field marks a path that names just a type, which position and angle conditions accept
    // and press refuses.
    EXPECT_EQ(angle.path.field, nullptr) << "Type alone names the object carrying the component";
    EXPECT_EQ(angle.axis, Axis::Y);
    EXPECT_EQ(angle.value, Literal(359.5));
    // The quotes are removed, and the name field that holds a scene name for a load holds the tag
    // here.
    EXPECT_EQ(commands[12].name, "Right Hand") << "a quoted tag may hold spaces";
    EXPECT_EQ(commands[12].number, 12.5);
    // Count carries the weapon type for this command and the build index for a load.
    EXPECT_EQ(commands[12].count, 0) << "weapon type 0 unless given";
}

}  // namespace
}  // namespace qf::testing

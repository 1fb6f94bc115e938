// Hostile or mistaken scene content: numbers beyond a double, nesting that would overflow
// the stack, expansions that would eat the memory, and files that are not regular files are
// each refused with one clear error naming the file, never a crash or a hang.
#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene_document.hpp"
#include "engine/scene_test_types.hpp"
#include "support/table_rows.hpp"
#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

using ::testing::HasSubstr;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Children nested `levels` deep below one root.
std::string nestedChildren(int levels) {
    // Each level opens an object and an array, so the text nests twice as fast as the objects do.
    // With 10000 levels it is 20003 deep, and the limit on the text's nesting is the one that
    // answers.
    return R"({ "objects": [ )" + repeated(R"({ "name": "A", "children": [ )", levels) + R"({ "name": "Leaf" })" +
           repeated(" ] }", levels) + " ] }";
}

// Templates T0 .. T(n-1), each holding an instance of the next; the scene holds an instance of T0.
std::string templateChain(int n) {
    // However long the chain, the text stays five levels deep: the scene, its templates, one
    // template, its children and the instance in them. That keeps the text's nesting limit out of
    // the way, so only the limit on instances can answer.
    std::string templates;
    for (int i = 0; i < n; ++i) {
        // The comma goes before every template but the first, since JSON allows none after the
        // last.
        if (i > 0) templates += ", ";
        templates += "\"T" + std::to_string(i) + "\": { ";
        // The last template gets no children, which ends the chain without naming a template that
        // does not exist. For n = 2, T0 holds an instance of T1 and T1 is empty.
        if (i + 1 < n) templates += R"("children": [ { "instance": "T)" + std::to_string(i + 1) + R"(", "name": "C" } ])";
        templates += " }";
    }
    return R"({ "templates": { )" + templates + R"( }, "objects": [ { "instance": "T0", "name": "Root" } ] })";
}

struct HostileScene {
    const char* reason;
    std::string json;
    const char* error;  // the one error, in part
};

std::vector<HostileScene> hostileScenes() {
    // A template 60 objects deep, used 60 objects deep: 120 levels once expanded.
    const std::string deepTemplate = R"("Deep": { "children": [ )" + repeated(R"({ "name": "D", "children": [ )", 59) +
                                     R"({ "name": "Leaf" })" + repeated(" ] }", 59) + " ] }";
    // Template and use are written side by side, so neither takes the text past 123 levels, well
    // under 200. Only putting the copy in place makes the objects too deep.
    const std::string deepUse = R"({ "templates": { )" + deepTemplate + R"( }, "objects": [ )" +
                                repeated(R"({ "name": "U", "children": [ )", 60) + R"({ "instance": "Deep", "name": "I" })" +
                                repeated(" ] }", 60) + " ] }";
    // Each row must break just one limit, as the test accepts exactly one error. In the last two
    // rows a count of 10000 is well below 200000 by itself; the product, 100 million, is what goes
    // over.
    return {
        {"a number beyond the range of a double",
         R"({ "objects": [ { "name": "A", "position": [2e962, 0, 0] } ] })", "bad.json: malformed JSON: number overflow"},
        {"100000 nested arrays", repeated("[", 100000) + repeated("]", 100000),
         "bad.json: arrays and objects are nested more than 200 levels deep at byte 200"},
        {"10000 nested children", nestedChildren(10000), "nested more than 200 levels deep"},
        {"a template used so deep that the copy nests past the object limit", deepUse,
         "objects are nested more than 100 levels deep"},
        {"a chain of 10000 templates", templateChain(10000), "instances of templates are nested more than 32 levels deep"},
        {"a repeat of 10000 inside a repeat of 10000",
         R"({ "objects": [ { "repeat": 10000, "object": { "name": "A", "children": [ { "repeat": 10000, "object": { "name": "B" } } ] } } ] })",
         "the scene expands to more than 200000 objects and list entries"},
        {"an each list of 10000 inside a repeat of 10000",
         R"({ "objects": [ { "repeat": 10000, "object": { "name": "A", "components": [ { "type": "SceneProbe",
              "fields": { "names": { "each": "n{n}", "count": 10000 } } } ] } } ] })",
         "the scene expands to more than 200000 objects and list entries"},
    };
}

// gtest finds this by the row's namespace and prints the reason when a test fails. Without it the
// row would be shown as raw bytes.
void PrintTo(const HostileScene& row, std::ostream* os) { *os << row.reason; }

class HostileSceneData : public ::testing::TestWithParam<HostileScene> {
protected:
    // Runs before every row, so registering the types has to bear being repeated in one process.
    // The row with SceneProbe needs them: with an unknown type its error would not be about the
    // limit.
    void SetUp() override { scene_test::registerSceneTestTypes(); }
};

TEST_P(HostileSceneData, IsRefusedWithOneErrorNamingTheLimit) {
    const HostileScene& row = GetParam();
    SceneReport report;
    const std::optional<SceneDocument> document =
        parseSceneDocument(row.json, "bad.json", TypeRegistry::global(), report);
    EXPECT_FALSE(document.has_value()) << row.reason;
    // One error and no more: a limit that is hit must end the reading, not set off a report for
    // every object after it.
    ASSERT_EQ(report.errors.size(), 1u) << row.reason << ": " << report.errors.front().text();
    EXPECT_THAT(report.errors[0].text(), HasSubstr(row.error)) << row.reason;
    // Checked apart from the row's words, because several rows, such as the chain of templates,
    // give the limit's message without the file name.
    EXPECT_THAT(report.errors[0].text(), HasSubstr("bad.json")) << row.reason;
}

// gtest calls hostileScenes() while it registers the tests, so the rows are built before any SetUp
// and must not need the registered types. The last argument makes each test's name from its row,
// and gtest wants those names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, HostileSceneData, ::testing::ValuesIn(hostileScenes()), test::reasonName<HostileScene>);

TEST(SceneFiles, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    scene_test::registerSceneTestTypes();
    test::ScratchDir scratch;
    ASSERT_EQ(::mkfifo((scratch / "fifo.json").c_str(), 0600), 0);
    // The error wanted for this row speaks of a device, so the check has to look at what the link
    // points to and not at the link.
    std::filesystem::create_symlink("/dev/zero", scratch / "zero.json");
    std::filesystem::create_directory(scratch / "dir.json");
    {
        // Makes an empty file and closes it at the end of the block, because resize_file below
        // needs one that exists.
        std::ofstream huge(scratch / "huge.json");
    }
    // One byte over is the smallest size that must be refused.
    std::filesystem::resize_file(scratch / "huge.json", scene_limits::kFileBytes + 1);  // sparse: no disk used
    // The size row spells out the limit in bytes, so a change to kFileBytes needs a change here as
    // well. The last row's words are the system's own text for a missing file.
    const std::pair<const char*, const char*> rows[] = {
        {"fifo.json", "it is a FIFO, not a regular file"},  // would block for ever waiting for a writer
        {"zero.json", "it is a device, not a regular file"},  // would never end
        {"dir.json", "it is a directory, not a regular file"},
        {"huge.json", "it is larger than the limit of 16777216 bytes"},
        {"missing.json", "No such file or directory"},
    };
    for (const auto& [name, error] : rows) {
        SceneReport report;
        EXPECT_FALSE(readSceneDocument(scratch / name, name, TypeRegistry::global(), report).has_value()) << name;
        ASSERT_EQ(report.errors.size(), 1u) << name;
        // The file's name and the words "cannot read" are common to all rows; the next line checks
        // the cause. The std::string is needed because two plain character pointers cannot be
        // added.
        EXPECT_THAT(report.errors[0].text(), HasSubstr(std::string(name) + ": cannot read ")) << name;
        EXPECT_THAT(report.errors[0].text(), HasSubstr(error)) << name;
    }
}

}  // namespace
}  // namespace qf

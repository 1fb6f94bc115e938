// `strike validate`: every error of every scene on its own line, a summary, and the exit code.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/validate_command.hpp"
#include "engine/scene_test_types.hpp"
#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

using ::testing::HasSubstr;

// Builds small content folders on disk, runs the validator over them and compares its exit code,
// error lines and summary. Each test writes a manifest and scene files through the fixture, then
// calls run once, which collects the output in the fixture's two streams. Errors make the exit
// code 1, while warnings are printed and counted but leave it at 0. The summary goes to the output
// stream, and the problems go to the error stream.
class ValidateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        scene_test::registerSceneTestTypes();
        // An ofstream does not create missing folders, so without this the writes would fail
        // silently.
        std::filesystem::create_directories(dir / "scenes");
    }
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / "scenes" / file) << text; }
    // The streams are never cleared, so a second run in the same test would append to the first
    // one's text.
    int run() { return runValidateCommand(dir.path(), TypeRegistry::global(), out, err); }

    test::ScratchDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ValidateCommand, CleanContentPassesWithASummary) {
    write("scenes.json", R"({ "scenes": [ { "index": 0, "name": "Boot", "file": "boot.json" } ] })");
    write("boot.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "SceneMarker" } ] } ] })");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(out.str(), "validate: 1 scene, 0 errors, 0 warnings\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ValidateCommand, EveryErrorOfEveryScenePrintsOnItsOwnLineAndFails) {
    // Scenes 3 and 4 are rejected by the manifest itself, for a path leaving the folder and for an
    // index of 1000. level.json is listed but deliberately not written.
    write("scenes.json", R"({ "scenes": [ { "index": 0, "name": "Boot", "file": "boot.json" },
                                          { "index": 1, "name": "Menu", "file": "menu.json" },
                                          { "index": 2, "name": "Level", "file": "level.json" },
                                          { "index": 3, "name": "Escape", "file": "../outside.json" },
                                          { "index": 1000, "name": "Far", "file": "far.json" } ] })");
    write("boot.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "SceneProbe", "fields": { "count": 1.5 } } ] } ] })");
    write("menu.json", R"({ "objects": [ { "name": "B", "layer": 99 } ] })");
    EXPECT_EQ(run(), 1);
    // Manifest errors come first, then those of the scene files in manifest order; a bad scene
    // does not stop the ones after it.
    EXPECT_EQ(err.str(),
              "scenes.json: scenes[3].file: needs a file name inside the scenes folder, got \"../outside.json\"\n"
              "scenes.json: scenes[4].index: needs a build index below 1000\n"
              "boot.json: /A: SceneProbe.count: needs an int, got 1.5\n"
              "menu.json: /B: layer: layer needs 0..31 or a layer name, got 99\n"
              "level.json: cannot read " + (dir / "scenes" / "level.json").string() + ": No such file or directory\n");
    // Only the three accepted entries count as scenes, including the unreadable one. The errors
    // are two from the manifest plus one from each of those scenes, five in all.
    EXPECT_EQ(out.str(), "validate: 3 scenes, 5 errors, 0 warnings\n");
}

TEST_F(ValidateCommand, WarningsPrintButDoNotFail) {
    write("scenes.json", R"({ "scenes": [ { "index": 0, "name": "Boot", "file": "boot.json" } ] })");
    // Two root objects share the name A, so the path /A is ambiguous, which is a warning and not
    // an error.
    write("boot.json", R"({ "objects": [ { "name": "A" }, { "name": "A" },
        { "name": "P", "components": [ { "type": "SceneProbe", "fields": { "target": "/A" } } ] } ] })");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err.str(), HasSubstr("warning: boot.json: /P: SceneProbe.target: '/A': several objects are named 'A'"));
    EXPECT_EQ(out.str(), "validate: 1 scene, 0 errors, 1 warning\n");
}

TEST_F(ValidateCommand, AMissingManifestFails) {
    // The scenes folder exists but holds no manifest; the summary is still printed, with zero
    // scenes.
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(err.str(), HasSubstr("scenes.json: cannot read the scene manifest"));
    EXPECT_EQ(out.str(), "validate: 0 scenes, 1 error, 0 warnings\n");
}

}  // namespace
}  // namespace qf

// The hosts' files: resources by name from the content directory, the persistent directory
// and the device root.
#include "engine/host_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Checks HostFiles against a small tree made on disk for resource lookups, and against made-up
// paths for its plain settings, which need no files. The device root is tested twice, as a
// constructor argument and as read from the environment by deviceRootFromEnvironment(). An empty
// value means no root in both.
TEST(HostFiles, ResourcesAreReadByPlainNameOnly) {
    test::ScratchDir scratch;
    fs::create_directories(scratch / "content/resources");
    std::ofstream(scratch / "content/resources/Weapon.xml") << "<xml/>";
    // Weapon exists with both endings and different text, so the result tells which file was read.
    // Tips has just the .txt form and shows the fallback.
    std::ofstream(scratch / "content/resources/Weapon.txt") << "text";
    std::ofstream(scratch / "content/resources/Tips.txt") << "tip";
    // Lies exactly where "../../secret" leads from content/resources, so a lookup that climbed
    // would find it and return "outside" where the table expects nothing.
    std::ofstream(scratch / "secret.xml") << "outside";
    const HostFiles files(scratch / "data", scratch / "content");

    struct Case {
        const char* reason;
        std::string name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"the .xml file comes first", "Weapon", "<xml/>"},
        {"else the .txt file", "Tips", "tip"},
        {"a missing resource", "Nothing", std::nullopt},
        {"no climbing out of the resource directory", "../../secret", std::nullopt},
        {"no sub-paths", "sub/Weapon", std::nullopt},
        {"no hidden names", ".Weapon", std::nullopt},
        {"no empty name", "", std::nullopt},
    };
    // Refused names and missing ones give the same empty result, with no exception.
    for (const Case& c : cases) EXPECT_EQ(files.loadResourceText(c.name), c.expected) << c.reason;
}

TEST(HostFiles, TheHostIsPlayingOutsideTheEditorWithTheDataDirectoryAsDefault) {
    const HostFiles files("/data/dir", "/content");
    EXPECT_EQ(files.persistentDataPath(), fs::path("/data/dir"));
    EXPECT_EQ(files.applicationIdentifier(), "studio.quillfen.strike");
    EXPECT_FALSE(files.isEditor());
    EXPECT_TRUE(files.isPlaying());
    EXPECT_EQ(files.deviceRoot(), std::nullopt) << "the desktop default";
    EXPECT_EQ(HostFiles("/d", "/c", fs::path()).deviceRoot(), std::nullopt) << "an empty root is none";
    // A relative root is accepted but comes back absolute, so it no longer depends on a later
    // change of the working directory.
    const std::optional<fs::path> relative = HostFiles("/d", "/c", fs::path("phone")).deviceRoot();
    ASSERT_TRUE(relative.has_value());
    EXPECT_TRUE(relative->is_absolute());
}

TEST(HostFiles, TheDeviceRootComesFromTheEnvironment) {
    const char* saved = std::getenv("QUILLFEN_DEVICE_ROOT");
    // Copied into a string before the variable is changed, as the pointer from getenv() may not
    // stay good after setenv().
    const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("QUILLFEN_DEVICE_ROOT", "/tmp/phone", 1);
    EXPECT_EQ(deviceRootFromEnvironment(), fs::path("/tmp/phone"));
    ::setenv("QUILLFEN_DEVICE_ROOT", "", 1);
    EXPECT_EQ(deviceRootFromEnvironment(), std::nullopt) << "empty counts as unset";
    ::unsetenv("QUILLFEN_DEVICE_ROOT");
    EXPECT_EQ(deviceRootFromEnvironment(), std::nullopt);
    // If the variable was unset at the start, nothing is to be done: the last step above has just
    // unset it.
    if (old) ::setenv("QUILLFEN_DEVICE_ROOT", old->c_str(), 1);
}

}  // namespace
}  // namespace qf

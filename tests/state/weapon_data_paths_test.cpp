// The catalogue's directory candidates: phone storage paths under a device root in a
// scratch directory, the platform default, and no probing at all without a device root.
#include "state/weapon_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "state/catalogue_world.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Written without a leading slash because it is joined to the device root with the path "/"
// operator, where an absolute right side would replace the root. Its last part equals the
// identifier FakeFiles returns, which is how the probed app directory comes to match.
constexpr const char* kApp = "storage/emulated/0/Android/data/studio.quillfen.strike";
constexpr const char* kDefault = "DEFAULT";  // stands for the platform default directory

// The messages of one level that begin with `prefix`, with the prefix cut off.
std::vector<std::string> messages(const testing::LogCapture& log, LogLevel level, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [l, line] : log.lines) {
        // rfind with position 0 can match at the start alone, so this is a starts-with test.
        // "creating directory: /x/mnt/sdcard" yields "/x/mnt/sdcard", ready to compare with a path
        // from under().
        if (l == level && line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
}

class WeaponDataPathsTest : public ::testing::Test {
protected:
    // Turns a table entry into the absolute path the catalogue reports: "mnt/sdcard" becomes the
    // device directory plus that, while kDefault becomes the data directory, which lies outside
    // the device root.
    std::string under(const std::string& relative) const {
        return relative == kDefault ? world.dataDir().string() : (world.deviceDir() / relative).string();
    }
    // Keeps the order of the entries, since the candidate list is compared in order of preference.
    std::vector<std::string> under(const std::vector<std::string>& relatives) const {
        std::vector<std::string> out;
        for (const std::string& r : relatives) out.push_back(under(r));
        return out;
    }

    // Built anew for each test, and its constructor and destructor reset the process-wide path
    // list, so no test sees the candidates of another.
    testing::CatalogueWorld world;
};

TEST_F(WeaponDataPathsTest, CandidatesFollowTheDeviceLayout) {
    // The first entry of `expected` is also the directory persistentDataPath must choose, so no
    // row may leave it empty.
    struct Case {
        const char* reason;
        std::vector<std::string> dirs;   // made under the device root first
        std::vector<std::string> files;  // plain files made there
        bool editor;
        bool playing;
        std::vector<std::string> expected;
        std::vector<std::string> created;     // "creating directory: " messages
        std::vector<std::string> unwritable;  // "persistent data path not writable: " messages
    };
    const std::string app = kApp;
    const std::string appId = "data/data/studio.quillfen.strike";
    // A candidate counts only when its parent exists. In the second row, making the app directory
    // also makes "storage", so "storage/sdcard0" is created too and ends the search of the card
    // places. In the fourth, a plain file holds "storage/sdcard0", which gives one warning, and
    // the search moves on to "storage/sdcard1".
    const Case cases[] = {
        {"an empty device: the platform default only", {}, {}, false, true, {kDefault}, {}, {}},
        {"the app directory on shared storage, then the first card slot", {app}, {}, false, true,
         {app + "/files", "storage/sdcard0", kDefault}, {app + "/files", "storage/sdcard0"}, {}},
        {"internal storage when shared storage has no app directory", {appId}, {}, false, true,
         {appId + "/files", kDefault}, {appId + "/files"}, {}},
        {"a file in the way of the first card: the second card", {"storage"}, {"storage/sdcard0"}, false, true,
         {"storage/sdcard1", kDefault}, {"storage/sdcard1"}, {"storage/sdcard0"}},
        {"the last card place", {"mnt"}, {}, false, true, {"mnt/sdcard", kDefault}, {"mnt/sdcard"}, {}},
        {"directories already there are used as they are", {app + "/files", "storage/sdcard0"}, {}, false, true,
         {app + "/files", "storage/sdcard0", kDefault}, {}, {}},
        {"inside the editor: the platform default, nothing probed", {app}, {}, true, true, {kDefault}, {}, {}},
        {"not playing: the platform default, nothing probed", {"storage"}, {}, false, false, {kDefault}, {}, {}},
    };
    for (const Case& c : cases) {
        // Probing creates directories, so leftovers of one row, such as "storage/sdcard0", would
        // become candidates in the next.
        fs::remove_all(world.deviceDir());
        fs::create_directories(world.deviceDir());
        // Directories come before files because an ofstream does not create missing parents;
        // without "storage" the blocking file would silently not be written.
        for (const std::string& dir : c.dirs) fs::create_directories(world.deviceDir() / dir);
        for (const std::string& file : c.files) std::ofstream(world.deviceDir() / file) << "in the way";
        world.files.device = world.deviceDir();
        world.files.editor = c.editor;
        world.files.playing = c.playing;
        // The default directory is the same in every row, so without this reset the first row's
        // list would be returned for all of them.
        WeaponData::resetPersistentDataPaths();

        testing::LogCapture log;
        // This first call does the probing and logging; the next one takes the front of the same
        // list. The message checks below therefore expect each directory once.
        EXPECT_EQ(WeaponData::persistentDataPaths(world.files), under(c.expected)) << c.reason;
        EXPECT_EQ(WeaponData::persistentDataPath(world.files), under(c.expected.front())) << c.reason;
        EXPECT_EQ(messages(log, LogLevel::Info, "creating directory: "), under(c.created)) << c.reason;
        EXPECT_EQ(messages(log, LogLevel::Warning, "persistent data path not writable: "), under(c.unwritable))
            << c.reason;
        EXPECT_EQ(log.count(LogLevel::Error), 0) << c.reason;
        // Both of these rows have a "storage" directory, so a probe would have created the card
        // slot in it; its absence shows that none ran.
        if (c.editor || !c.playing) {
            EXPECT_FALSE(fs::exists(world.deviceDir() / "storage/sdcard0")) << c.reason;
        }
    }
}

TEST_F(WeaponDataPathsTest, WithoutAUsableDeviceRootThePhonePathsAreAbsent) {
    struct Case {
        const char* reason;
        // Tells no device root (nullopt) from a root that is set but empty; both must end in the
        // default directory without a log line.
        std::optional<fs::path> device;
        const char* warning;  // empty: no log line at all
    };
    const Case cases[] = {
        {"no device root (the desktop)", std::nullopt, ""},
        {"an empty device root", fs::path(), ""},
        {"a device root that does not exist", world.scratch / "absent", ""},
        {"the real filesystem root is refused", fs::path("/"), "is the filesystem root"},
        {"the real root spelled otherwise", fs::path("//."), "is the filesystem root"},
    };
    for (const Case& c : cases) {
        world.files.device = c.device;
        WeaponData::resetPersistentDataPaths();
        testing::LogCapture log;
        EXPECT_EQ(WeaponData::GetPersistentDataPath(world.files, {"storage", "sdcard0"}), std::nullopt) << c.reason;
        // The vector type is spelled out because a bare {kDefault} could also initialise a
        // std::string, leaving the choice between the two under() overloads ambiguous.
        EXPECT_EQ(WeaponData::persistentDataPaths(world.files), under(std::vector<std::string>{kDefault})) << c.reason;
        EXPECT_THAT(messages(log, LogLevel::Info, "creating directory"), IsEmpty()) << c.reason;
        if (*c.warning == '\0') {
            EXPECT_THAT(log.lines, IsEmpty()) << c.reason;
        } else {
            EXPECT_TRUE(log.has(LogLevel::Warning, c.warning)) << c.reason;
        }
    }
    // A missing root must stay missing: probing may add directories below a device root but not
    // create the root itself.
    EXPECT_FALSE(fs::exists(world.scratch / "absent"));
}

TEST_F(WeaponDataPathsTest, TheListIsComputedOnceUntilReset) {
    fs::create_directories(world.deviceDir());
    world.files.device = world.deviceDir();
    EXPECT_THAT(WeaponData::persistentDataPaths(world.files), ElementsAre(world.dataDir().string()));
    // From here "mnt/sdcard" would qualify, so the unchanged answer below can come only from the
    // held list.
    fs::create_directories(world.deviceDir() / "mnt");
    EXPECT_THAT(WeaponData::persistentDataPaths(world.files), ElementsAre(world.dataDir().string()));
    EXPECT_FALSE(fs::exists(world.deviceDir() / "mnt/sdcard")) << "no second probe";
    WeaponData::resetPersistentDataPaths();
    EXPECT_THAT(WeaponData::persistentDataPaths(world.files),
                ElementsAre(under("mnt/sdcard"), world.dataDir().string()));
}

TEST_F(WeaponDataPathsTest, AGameOverAnotherDataDirectoryProbesAgain) {
    // One process, two games one after the other (the tests and the screenshot runs do
    // this): the second must not write into the first one's directory, which has gone.
    EXPECT_THAT(WeaponData::persistentDataPaths(world.files), ElementsAre(world.dataDir().string()));
    const fs::path other = world.scratch / "other-data";
    fs::create_directories(other);
    // No reset follows on purpose: the changed default directory alone must make the held list
    // stale.
    world.files.persistent = other;
    EXPECT_THAT(WeaponData::persistentDataPaths(world.files), ElementsAre(other.string()));
}

TEST_F(WeaponDataPathsTest, TheDefaultIsHeldWithoutATrailingSeparator) {
    world.files.persistent = world.dataDir().string() + "//";
    EXPECT_EQ(WeaponData::persistentDataPath(world.files), world.dataDir().string());
}

TEST_F(WeaponDataPathsTest, ALinkOutOfTheDeviceRootIsNotFollowed) {
    struct Row {
        const char* reason;
        const char* link;    // under the device root
        const char* target;  // under the scratch directory, outside the device root
    };
    // In the first row "mnt" itself is the link, so "mnt/sdcard" would land in outside/sdcard. In
    // the third the target is missing, so a plain existence check, which follows links, would
    // report nothing there and miss the link.
    const Row rows[] = {
        {"a parent that links out", "mnt", "outside"},
        {"the candidate itself linking out", "mnt/sdcard", "outside"},
        {"the candidate a dangling link out", "mnt/sdcard", "outside/not-yet"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // remove_all deletes a link and not what it points to, so "outside" has to be cleared
        // separately.
        fs::remove_all(world.deviceDir());
        fs::remove_all(world.scratch / "outside");
        fs::create_directories(world.deviceDir() / "mnt");
        fs::create_directories(world.scratch / "outside");
        // Makes room for the link: the first row removes the empty "mnt" just made, while for the
        // other two nothing is there and the call does nothing.
        fs::remove(world.deviceDir() / row.link);
        fs::create_directory_symlink(world.scratch / row.target, world.deviceDir() / row.link);
        world.files.device = world.deviceDir();
        testing::LogCapture log;
        // Each row needs its own warning in a fresh log with no reset in between, so this direct
        // call has to probe every time.
        EXPECT_EQ(WeaponData::GetPersistentDataPath(world.files, {"mnt", "sdcard"}), std::nullopt);
        EXPECT_TRUE(log.has(LogLevel::Warning, "leads out of the device root"));
        EXPECT_TRUE(fs::is_empty(world.scratch / "outside")) << "something was made outside the device root";
    }
}

TEST_F(WeaponDataPathsTest, ComponentsMustBePlainNames) {
    // The parent exists, so a refusal below comes from the component names and not from a missing
    // directory.
    fs::create_directories(world.deviceDir() / "storage");
    world.files.device = world.deviceDir();
    testing::LogCapture log;
    // Joined unchecked, these parts would lead to "escape" directly under the device root, which
    // is looked for below.
    EXPECT_EQ(WeaponData::GetPersistentDataPath(world.files, {"storage", "..", "escape"}), std::nullopt);
    // One component holding a separator is refused even though the same place is valid when given
    // as two parts.
    EXPECT_EQ(WeaponData::GetPersistentDataPath(world.files, {"storage/sdcard0"}), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_FALSE(fs::exists(world.deviceDir() / "escape"));
    EXPECT_FALSE(fs::exists(world.deviceDir() / "storage/sdcard0"));
}

TEST_F(WeaponDataPathsTest, AWritableDirectoryIsOneAFileCanBeMadeAndRemovedIn) {
    fs::create_directories(world.scratch / "dir");
    // A path that exists but is no directory, to show that existence alone is not enough.
    std::ofstream(world.scratch / "file") << "x";
    EXPECT_TRUE(WeaponData::IsDirectoryWritable((world.scratch / "dir").string()));
    EXPECT_TRUE(fs::is_empty(world.scratch / "dir")) << "the probe file is removed";
    EXPECT_FALSE(WeaponData::IsDirectoryWritable((world.scratch / "file").string())) << "not a directory";
    EXPECT_FALSE(WeaponData::IsDirectoryWritable((world.scratch / "missing").string()));
}

}  // namespace
}  // namespace qf

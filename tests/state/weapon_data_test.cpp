// WeaponData's load and save: the first run, later loads, a deleted file, failures that
// leave the catalogue alone, an interrupted write, and the level's read that writes nothing.
#include "state/weapon_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/child_process.hpp"
#include "state/catalogue_world.hpp"
#include "state/stored_keys.hpp"
#include "state/text_file.hpp"
#include "state/weapon_catalogue_xml.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The name goes into both weapon groups, so catalogues built from different names differ in each
// of them. A bought flag of true with a price of 0 is the state after a purchase.
WeaponAbstract oneRifle(const std::string& name, bool bought = false, int price = 150) {
    WeaponAbstract catalogue;
    catalogue.weapons.rifleWeapons = {Weapons{.Name = name, .damage = 37.9f, .buy = bought, .price = price}};
    catalogue.weapons.shotWeapons = {Weapons{.Name = name + " shot", .equiped = true}};
    return catalogue;
}

// Public, so that the cases of a table can prepare the world through it.
class WeaponDataTest : public ::testing::Test {
public:
    // The resource is encoded from builtIn, so a test can compare a loaded catalogue with builtIn
    // and the file's text with encodeCatalogue(builtIn).
    void SetUp() override { world.files.resources["Weapon"] = encodeCatalogue(builtIn); }

    std::string fileText() const { return test::ScratchDir::read(world.catalogueFile()); }
    // ASSERT_TRUE leaves only this helper when it fails: the failure is recorded, but the calling
    // test carries on.
    void writeText(const std::string& text) {
        std::string error;
        ASSERT_TRUE(replaceTextFile(world.catalogueFile(), text, error)) << error;
    }
    void writeFile(const WeaponAbstract& catalogue) { writeText(encodeCatalogue(catalogue)); }
    WeaponData& data() { return *world.data; }
    int firstXml() const { return world.store.getInt(keys::kFirstXml); }

    testing::CatalogueWorld world;
    const WeaponAbstract builtIn = oneRifle("Built-in");
};

TEST_F(WeaponDataTest, FirstLoadWritesTheBuiltInCatalogueAndStoresItsDirectory) {
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), builtIn);
    EXPECT_EQ(firstXml(), 1);
    EXPECT_EQ(world.store.getString(keys::kPersistent), world.dataDir().string()) << "no device: the platform default";
    EXPECT_EQ(fileText(), encodeCatalogue(builtIn));
    // The mask 0777 strips the file type bits from st_mode and leaves the permissions, which must
    // be exactly read and write for the owner.
    struct stat info {};
    ASSERT_EQ(::stat(world.catalogueFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the player's file is owner-only";
}

TEST_F(WeaponDataTest, LaterLoadsReadTheFileAndSavesReplaceIt) {
    data().LoadFile();
    // The first load has set the first-run flag to 1, so the next load reads this text instead of
    // starting from the built-in catalogue.
    writeFile(oneRifle("From the file"));
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), oneRifle("From the file"));

    // What the store does on a purchase: change the entry, save, load again.
    Weapons& rifle = data().mutableCatalogue().weapons.rifleWeapons.at(0);
    rifle.buy = true;
    rifle.price = 0;
    data().SaveFile();
    // The match spans the line break and the indentation, so it also fixes the order of the two
    // elements and the layout of the written text.
    EXPECT_THAT(fileText(), HasSubstr("<Bought>true</Bought>\n      <Price>0</Price>"));
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), oneRifle("From the file", true, 0));
    EXPECT_EQ(firstXml(), 1);
}

// Recovery takes two loads. With the flag at 1 and no file, the first takes the built-in catalogue
// and sets the flag back to 0; the second then follows the first-run path, writes the file and
// sets the flag to 1.
TEST_F(WeaponDataTest, ADeletedFileIsReplacedByTheBuiltInTextAndWrittenOnTheLoadAfter) {
    data().LoadFile();
    writeFile(oneRifle("Bought things"));
    fs::remove(world.catalogueFile());

    data().LoadFile();
    EXPECT_EQ(data().catalogue(), builtIn) << "what the lost file held is gone";
    EXPECT_EQ(firstXml(), 0);
    EXPECT_FALSE(fs::exists(world.catalogueFile())) << "this load writes nothing";

    data().LoadFile();
    EXPECT_EQ(firstXml(), 1);
    EXPECT_EQ(fileText(), encodeCatalogue(builtIn));
}

// Each row breaks one thing after a good load, then loads or saves. The catalogue in memory must
// stay as it was and the error must name the cause.
TEST_F(WeaponDataTest, FailuresAreLoggedAndLeaveTheCatalogueAsItWas) {
    struct Case {
        const char* reason;
        std::function<void(WeaponDataTest&)> prepare;  // after a first load has written the file
        bool save;                                     // else load
        std::string errorPart;
    };
    const Case cases[] = {
        {"the built-in text is damaged when the file is gone",
         [](WeaponDataTest& t) {
             // The file has to go as well, because the built-in text is the fallback for a load
             // that finds no file.
             fs::remove(t.world.catalogueFile());
             t.world.files.resources["Weapon"] = "<WeaponStore>";
         },
         false, "built-in resource \"Weapon\": XML error"},
        {"the built-in text is missing on a first run",
         [](WeaponDataTest& t) {
             // The file written by the preceding good load is still on disk, yet the row expects
             // failure: with the flag at 0 the load reports the missing resource and leaves the
             // catalogue alone.
             t.world.store.setInt(keys::kFirstXml, 0);
             t.world.files.resources.clear();
         },
         false, "the built-in resource \"Weapon\" is missing"},
        {"the stored directory is gone",
         [](WeaponDataTest& t) { t.world.store.setString(keys::kPersistent, (t.world.scratch / "gone").string()); },
         true, "cannot write " + (world.scratch / "gone" / "Weapons.xml").string()},
    };
    for (const Case& c : cases) {
        // No file, flag 0 and a sound resource make the load below a true first run. It rewrites
        // the file, the flag and the stored directory, undoing what the previous row changed.
        fs::remove_all(world.catalogueFile());
        world.store.setInt(keys::kFirstXml, 0);
        world.files.resources["Weapon"] = encodeCatalogue(builtIn);
        data().LoadFile();
        c.prepare(*this);
        // This catalogue equals neither the built-in one nor the file's, so a load that replaced
        // it would be noticed. It is set after the preparing load, which would overwrite it.
        data().mutableCatalogue() = oneRifle("In memory");
        testing::LogCapture log;
        if (c.save) {
            data().SaveFile();
        } else {
            data().LoadFile();
        }
        EXPECT_EQ(data().catalogue(), oneRifle("In memory")) << c.reason;
        EXPECT_TRUE(log.has(LogLevel::Error, c.errorPart)) << c.reason << "; log: "
                                                           << (log.lines.empty() ? "" : log.lines.back().second);
    }
}

// What a damaged file was, to recognise it where it was kept.
enum class Kept { Text, Fifo, Link, Directory, Sparse };

// One way to spoil the catalogue file: `make` puts the object at the file's path, `kept` says what
// must be found aside afterwards, and `problem` is a part of the warning that explains it.
struct DamagedCase {
    const char* reason;
    std::function<void(const fs::path& file, const fs::path& scratch)> make;
    Kept kept;
    const char* problem;
};

// A damaged file would leave the armory empty for good (the next save writing an empty
// catalogue); one that is not a file at all would hang or flood the load.
TEST_F(WeaponDataTest, ADamagedFileIsKeptAsideAndTheCatalogueStartsAgainFromTheBuiltInOne) {
    // The inner lambda captures the text by value because it runs after this call has returned and
    // its parameter is gone.
    const auto text = [](std::string contents) {
        return [contents](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::binary) << contents; };
    };
    const std::string good = encodeCatalogue(oneRifle("Bought elsewhere", true, 0));
    // The garbage string carries an explicit length of 8, one NUL and seven letters, because
    // construction from the bare literal would stop at the NUL and add nothing.
    const DamagedCase cases[] = {
        {"a value that does not parse", text("<WeaponStore><Weapons><Rifle><Price>x</Price></Rifle></Weapons></WeaponStore>"),
         Kept::Text, "Rifle 1: Price \"x\""},
        {"a truncated file", text(good.substr(0, 100)), Kept::Text, "XML error at offset"},
        {"a sound catalogue followed by a NUL and garbage", text(good + std::string("\0garbage", 8)), Kept::Text,
         "a NUL byte"},
        {"a FIFO, which would block the load for ever",
         [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, Kept::Fifo,
         "it is a FIFO"},
        {"a link to /dev/zero, which would never end",
         [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/zero", file); }, Kept::Link,
         "symbolic link"},
        {"a link to a sound catalogue elsewhere: links are not followed",
         [good](const fs::path& file, const fs::path& scratch) {
             // The target lies in the scratch directory, outside the data directory, so it
             // survives the clearing at the start of each row and can be compared after the loop.
             std::ofstream(scratch / "elsewhere.xml") << good;
             fs::create_symlink(scratch / "elsewhere.xml", file);
         },
         Kept::Link, "symbolic link"},
        {"a directory", [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, Kept::Directory,
         "it is a directory"},
        {"a file of 2 GB, which would take seconds and gigabytes",
         [](const fs::path& file, const fs::path&) {
             std::ofstream(file) << "<WeaponStore>";
             // The shift is done in uintmax_t because 2 << 30 is 2147483648, one more than a
             // 32-bit int can hold.
             fs::resize_file(file, std::uintmax_t{2} << 30);  // sparse: no disk is used
         },
         Kept::Sparse, "larger than the limit"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clearing the whole directory also removes what earlier rows had set aside; the check for
        // exactly one kept file depends on it.
        fs::remove_all(world.dataDir());
        fs::create_directories(world.dataDir());
        world.store.setInt(keys::kFirstXml, 0);
        data().LoadFile();
        // The load above has set the flag and stored the directory. Its file must then go, since
        // mkfifo, create_symlink and create_directory cannot put their object at a name that is
        // taken.
        fs::remove(world.catalogueFile());
        c.make(world.catalogueFile(), world.scratch.path());
        testing::LogCapture log;
        // A single load does the whole repair: it sets the damaged object aside, takes the
        // built-in catalogue and writes it. A deleted file, by contrast, is written only on the
        // second load.
        data().LoadFile();
        EXPECT_EQ(data().catalogue(), builtIn) << "the armory starts again from the built-in catalogue";
        EXPECT_EQ(fileText(), encodeCatalogue(builtIn)) << "and the file holds it";
        EXPECT_TRUE(log.has(LogLevel::Warning, "is damaged")) << (log.lines.empty() ? "" : log.lines.back().second);
        EXPECT_TRUE(log.has(LogLevel::Warning, c.problem));
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(world.dataDir())) {
            // Only the fixed front of the name is matched, so the test does not depend on what
            // follows "damaged-".
            if (entry.path().filename().string().rfind("Weapons.xml.damaged-", 0) == 0) kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u) << "the damaged file is kept aside, once";
        // symlink_status describes the link itself. fs::status would follow it and report on
        // /dev/zero or on the other catalogue.
        const fs::file_status status = fs::symlink_status(kept[0]);
        switch (c.kept) {
            case Kept::Text: EXPECT_TRUE(fs::is_regular_file(status)); break;
            case Kept::Fifo: EXPECT_TRUE(fs::is_fifo(status)); break;
            case Kept::Link: EXPECT_TRUE(fs::is_symlink(status)); break;
            case Kept::Directory: EXPECT_TRUE(fs::is_directory(status)); break;
            // The full length shows that the oversized file was kept whole and not cut down to the
            // limit.
            case Kept::Sparse: EXPECT_EQ(fs::file_size(kept[0]), std::uintmax_t{2} << 30); break;
        }
        data().mutableCatalogue().weapons.rifleWeapons.at(0).buy = true;  // a purchase after the repair
        data().SaveFile();
        data().LoadFile();
        EXPECT_TRUE(data().catalogue().weapons.rifleWeapons.at(0).buy) << "the purchase is saved and read back";
    }
    EXPECT_TRUE(fs::exists(world.scratch / "elsewhere.xml"));
    EXPECT_EQ(test::ScratchDir::read(world.scratch / "elsewhere.xml"), good) << "a link's target is never written";
}

// The store lost and set aside, or the game reinstalled: a sound file there holds purchases.
TEST_F(WeaponDataTest, TheFirstRunLoadKeepsASoundCatalogueAlreadyThere) {
    const WeaponAbstract bought = oneRifle("Bought before", true, 0);
    // The file is in place before any load, so the first-run path meets a catalogue it did not
    // write and must read it before deciding to write the built-in one.
    writeFile(bought);
    world.store.setInt(keys::kFirstXml, 0);
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), bought);
    EXPECT_EQ(fileText(), encodeCatalogue(bought)) << "the file is not replaced with the built-in one";
    EXPECT_EQ(firstXml(), 1);
    EXPECT_EQ(world.store.getString(keys::kPersistent), world.dataDir().string());

    writeText("<WeaponStore><Weapons><Rifle>");  // damaged: replaced, and kept aside first
    world.store.setInt(keys::kFirstXml, 0);
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), builtIn);
    EXPECT_EQ(fileText(), encodeCatalogue(builtIn));
}

// A file that cannot be read may hold purchases that come back once it can: never written over.
TEST_F(WeaponDataTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // The flag and directory are set by hand, so the child's load goes straight to this file.
    // Directory permissions are opened because a rename needs write access to the directory and
    // not to the file; only the refusal in WeaponData then keeps the purchases from being
    // replaced.
    const std::string purchases = encodeCatalogue(oneRifle("Bought before", true, 0));
    writeText(purchases);
    world.store.setInt(keys::kFirstXml, 1);
    world.store.setString(keys::kPersistent, world.dataDir().string());
    ::chmod(world.catalogueFile().c_str(), 0);
    ::chmod(world.scratch.path().c_str(), 0711);
    ::chmod(world.dataDir().c_str(), 0777);  // the directory itself may be written
    // The work runs in a child because a process that gives up root cannot take it back, and the
    // parent still has to restore the modes. The group is changed first, since after setuid the
    // process would no longer be allowed to.
    const test::ChildResult child = test::runInChild([&](int fd) {
        // Root reads anything: the child plays a user that may not read the file.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            test::report(fd, "cannot drop privileges");
            return;
        }
        testing::LogCapture log;
        data().LoadFile();
        data().mutableCatalogue() = oneRifle("Would replace");
        data().SaveFile();
        std::string report;
        // Outcomes travel back as text, because a failed expectation in the child would not be
        // counted in the parent. Both the load and the save must refuse, each with its own error.
        if (!log.has(LogLevel::Error, "never written over")) report += "no error at the load; ";
        if (!log.has(LogLevel::Error, "the change is not saved")) report += "no error at the save; ";
        test::report(fd, report.empty() ? "ok" : report);
    });
    ::chmod(world.dataDir().c_str(), 0700);
    ::chmod(world.scratch.path().c_str(), 0700);
    ::chmod(world.catalogueFile().c_str(), 0600);
    EXPECT_EQ(child.report, "ok");
    EXPECT_EQ(fileText(), purchases);
    // Neither a set-aside copy nor a leftover temporary file may appear: an unreadable file is not
    // treated as a damaged one.
    for (const auto& entry : fs::directory_iterator(world.dataDir())) {
        EXPECT_EQ(entry.path().filename(), "Weapons.xml") << "nothing else was written";
    }
}

TEST_F(WeaponDataTest, WithNoDirectoryAtAllNothingIsWritten) {
    world.files.persistent.clear();  // no platform default and no device: no candidate
    // Joining an empty directory with "/Weapons.xml" would name a file at the filesystem root. The
    // state before the test is recorded because the machine may already have such a file.
    const bool rootFileBefore = fs::exists("/Weapons.xml");
    testing::LogCapture log;
    data().LoadFile();
    EXPECT_EQ(data().catalogue(), builtIn) << "the game still has its catalogue";
    EXPECT_EQ(world.store.getString(keys::kPersistent), "");
    EXPECT_TRUE(log.has(LogLevel::Error, "no persistent data directory"));
    data().SaveFile();
    EXPECT_TRUE(log.has(LogLevel::Error, "no directory is stored under \"persistent\""));
    // The flag must still be 0 after this second load; a 1 would claim that a file had been
    // written when there is no directory to hold one.
    data().LoadFile();
    EXPECT_EQ(firstXml(), 0) << "the next load tries the first-run path again";
    EXPECT_EQ(fs::exists("/Weapons.xml"), rootFileBefore) << "nothing at the filesystem root";
}

// The child stages the new text and is killed before anything is renamed. The parent then checks
// that the old file is whole and that the leftover does not disturb later loads and saves.
TEST_F(WeaponDataTest, AWriteKilledBeforeItsRenameLeavesTheOldFileWhole) {
    data().LoadFile();
    const std::string old = fileText();
    const std::string next = encodeCatalogue(oneRifle("Never in place"));
    const test::ChildResult child = test::runInChild([&](int reportFd) {
        std::string error;
        // The staged file is still in scope when SIGKILL arrives, so no destructor runs and the
        // temporary file stays on disk, as after a real crash.
        std::optional<StagedFile> staged = StagedFile::stage(world.catalogueFile(), next, error);
        test::report(reportFd, staged ? staged->temporary().string() : "stage failed: " + error);
        ::kill(::getpid(), SIGKILL);  // the crash between the flush and the rename
    });
    // Death by a signal shows that the child reached the kill and did not return normally.
    ASSERT_TRUE(WIFSIGNALED(child.status));
    // The report is the temporary file's path only if staging worked. Otherwise it is "stage
    // failed: ..." and no such file exists, so the assertion prints the reason.
    ASSERT_TRUE(fs::exists(child.report)) << child.report;
    EXPECT_EQ(test::ScratchDir::read(child.report), next) << "the new text got as far as the temporary file";
    EXPECT_EQ(fileText(), old);

    data().LoadFile();
    EXPECT_EQ(data().catalogue(), builtIn) << "a stray temporary file changes nothing";
    data().mutableCatalogue() = oneRifle("Saved after");
    data().SaveFile();
    EXPECT_EQ(fileText(), encodeCatalogue(oneRifle("Saved after")));
}

TEST_F(WeaponDataTest, FirstLoadPutsTheFileInTheFirstCandidate) {
    const fs::path app = world.deviceDir() / "storage/emulated/0/Android/data/studio.quillfen.strike";
    // Only the app directory is made here. Its "files" subdirectory, where the catalogue must
    // land, is created during the load.
    fs::create_directories(app);
    world.files.device = world.deviceDir();
    data().LoadFile();
    EXPECT_EQ(world.store.getString(keys::kPersistent), (app / "files").string());
    EXPECT_EQ(test::ScratchDir::read(app / "files" / "Weapons.xml"), encodeCatalogue(builtIn));
    // The platform default is a later candidate and must receive no second copy.
    EXPECT_FALSE(fs::exists(world.catalogueFile()));
}

// The level reads through a function of its own, which must leave the flag, the stored directory
// and the file as they were, even where LoadFile would write.
TEST_F(WeaponDataTest, TheLevelReadsTheFileOrTheBuiltInTextAndWritesNothing) {
    struct Case {
        const char* reason;
        std::string persistent;              // stored directory
        std::optional<WeaponAbstract> file;  // Weapons.xml in the data directory
        std::optional<std::string> expectedName;
    };
    // In the third row a file does exist in the data directory, but with nothing stored it must
    // not be looked for, so "Not read" would reveal a wrong lookup.
    const Case cases[] = {
        {"the file under the stored directory", world.dataDir().string(), oneRifle("In the file"), "In the file"},
        {"no file there: the built-in text", world.dataDir().string(), std::nullopt, "Built-in"},
        {"nothing stored: the built-in text, not a file at the root", "", oneRifle("Not read"), "Built-in"},
    };
    for (const Case& c : cases) {
        fs::remove(world.catalogueFile());
        if (c.file) writeFile(*c.file);
        world.store.setString(keys::kPersistent, c.persistent);
        // The loads in these tests leave the flag at 0 or 1, so a 7 that is still there shows that
        // this read did not store either.
        world.store.setInt(keys::kFirstXml, 7);
        const std::string before = fileText();

        const std::optional<WeaponAbstract> read = readCatalogueForLevel(world.runtime);
        ASSERT_TRUE(read.has_value()) << c.reason;
        EXPECT_EQ(read->weapons.rifleWeapons.at(0).Name, c.expectedName) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kFirstXml), 7) << c.reason;
        EXPECT_EQ(world.store.getString(keys::kPersistent), c.persistent) << c.reason;
        EXPECT_EQ(fileText(), before) << c.reason;
    }
    // A damaged file gives no catalogue at all here. There is no fallback to the built-in text as
    // with a missing file, only an error that names the path.
    writeText("<WeaponStore><Weapons><Rifle><Damage>lots</Damage>");
    world.store.setString(keys::kPersistent, world.dataDir().string());
    testing::LogCapture log;
    EXPECT_FALSE(readCatalogueForLevel(world.runtime).has_value());
    EXPECT_TRUE(log.has(LogLevel::Error, world.catalogueFile().string()));
}

}  // namespace
}  // namespace qf

// What the data directory trusts: links planted in it are never followed, a directory others
// may write into or that belongs to someone else is refused untouched, the lock holds without
// its file, a killed game's temporary files are cleared, and a full disk is named as such.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/child_process.hpp"
#include "engine/data_dir.hpp"
#include "engine/logging.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"
#include "engine/usage_stats.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the store, the log file and the usage statistics against prepared directories and checks
// both the outcome and what was left alone on disk. playOnce() is one short game run, repeated for
// every planted link; the other tests open the store directly and look at its error text. Two
// tests need a forked child: one to be a second process while the parent holds the lock, the other
// to mount a tiny file system that the parent does not see. Children answer through a pipe, since
// their own test failures would be lost.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// What a game run does in its data directory: store, log file, usage statistics.
std::string playOnce(const fs::path& dir) {
    std::string error;
    // Opened first, so that a refused directory ends the run with the store's error before the log
    // or the statistics touch it.
    auto store = SqliteStore::open(dir, error);
    if (!store) return error;
    logging::openFile(dir / "strike.log");
    log::info("a line for the log");
    {
        // Lives in its own block, so it is destroyed before the store and the log are closed.
        UsageStats stats(dir / "events.jsonl");
        stats.customEvent("gameStartv2", {{"level", 1}});
    }
    store->setInt("gold", 700);
    store->commit();
    // The store is closed and opened again below, so the value read back has to come from disk and
    // not from memory.
    store.reset();
    logging::shutdown();
    store = SqliteStore::open(dir, error);
    // An empty string means success, and any other text says what went wrong.
    return store && store->getInt("gold") == 700 ? "" : "the store lost its value: " + error;
}

// An existing target shows whether it was written or had its rights changed. A dangling one shows
// whether opening the name created a file at the far end.
struct PlantedLink {
    const char* name;
    bool dangling;  // the link points to a file that does not exist yet
};

TEST(DataDirTrust, ALinkPlantedInTheDirectoryIsNeverFollowed) {
    const PlantedLink rows[] = {
        {"strike.lock", false}, {"strike.log", false},      {"events.jsonl", false},    {"settings.db", false},
        {"settings.db-wal", false}, {"settings.db-shm", false}, {"settings.db-wal", true}, {"strike.log", true},
    };
    for (const PlantedLink& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.dangling ? " (dangling)" : ""));
        test::ScratchDir scratch;
        // The directory gets mode 0700, because one that others may write would be refused before
        // the link mattered.
        const fs::path dir = scratch / "data";
        const fs::path victim = scratch / "victim";
        fs::create_directory(dir);
        ::chmod(dir.c_str(), 0700);
        if (!row.dangling) {
            std::ofstream(victim) << "someone else's file\n";
            ::chmod(victim.c_str(), 0644);
        }
        fs::create_symlink(victim, dir / row.name);
        // The run has to succeed and keep its value in spite of the link. Refusing to start would
        // not be enough.
        EXPECT_EQ(playOnce(dir), "");
        if (row.dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim))) << "a file was made where the link points";
        } else {
            // Content and mode are checked apart, because a chmod through the link would leave the
            // text as it was.
            EXPECT_EQ(test::ScratchDir::read(victim), "someone else's file\n") << "the link's target was written";
            EXPECT_EQ(modeOf(victim), 0644u) << "the link's target had its rights changed";
        }
    }
}

TEST(DataDirTrust, ADirectoryOthersMayWriteOrThatIsNotOursIsRefusedUntouched) {
    struct Row {
        const char* reason;
        unsigned mode;
        bool foreign;
        const char* error;
    };
    const Row rows[] = {
        {"a shared sticky directory such as /tmp", 01777, false, "may be written by other users (mode 1777)"},
        {"a directory anyone may write", 0777, false, "may be written by other users (mode 0777)"},
        {"a directory the group may write", 0770, false, "may be written by other users (mode 0770)"},
        {"someone else's directory", 0700, true, "belongs to another user (uid 65534)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        test::ScratchDir scratch;
        const fs::path dir = scratch / "shared";
        // The mode is set by a separate chmod, because the umask would take bits away from the
        // mode given at creation.
        fs::create_directory(dir);
        ::chmod(dir.c_str(), row.mode);
        // Without the right to change owners this row is skipped, and the others still run.
        if (row.foreign && ::chown(dir.c_str(), 65534, 65534) != 0) continue;  // only root may give a directory away
        std::string error;
        EXPECT_EQ(SqliteStore::open(dir, error), nullptr);
        EXPECT_THAT(error, HasSubstr(dir.string()));
        EXPECT_THAT(error, HasSubstr(row.error));
        EXPECT_EQ(modeOf(dir), row.mode) << "the directory's rights were changed";
        // Covers the lock file too: the directory has to be judged before anything is created in
        // it.
        EXPECT_TRUE(fs::is_empty(dir)) << "something was written into a refused directory";
    }
}

TEST(DataDirTrust, TheLockHoldsWhenItsFileIsRemoved) {
    test::ScratchDir scratch;
    std::string error;
    auto first = SqliteStore::open(scratch.path(), error);
    ASSERT_NE(first, nullptr) << error;
    // If the lock hung on this file alone, a second process would create a new one, lock that and
    // get in while the first still runs.
    fs::remove(scratch / InstanceLock::kFileName);
    // The attempt is made in another process because that is the case the lock is for. The first
    // store stays open in the parent until the child has answered.
    const test::ChildResult second = test::runInChild([&](int fd) {
        std::string childError;
        auto store = SqliteStore::open(scratch.path(), childError);
        test::report(fd, store ? "opened" : childError);
    });
    EXPECT_THAT(second.report, HasSubstr("is in use by another Quillfen Strike process"));
}

TEST(DataDirTrust, TemporaryFilesOfAKilledGameAreRemovedAtStart) {
    test::ScratchDir scratch;
    // The first three names start with a dot and carry a temporary mark. The last three lack the
    // dot, so even "notes.tmp-1", with ".tmp-" inside it, has to stay.
    for (const char* name : {".Weapons.xml.tmp-a1B2c3", ".Weapons.xml.tmp-Zz9Yy8", ".write-test-Q1w2E3", "Weapons.xml",
                             "Weapons.xml.damaged-20260101-120000", "notes.tmp-1"}) {
        std::ofstream(scratch / name) << "x";
    }
    std::string error;
    ASSERT_NE(SqliteStore::open(scratch.path(), error), nullptr) << error;
    for (const char* gone : {".Weapons.xml.tmp-a1B2c3", ".Weapons.xml.tmp-Zz9Yy8", ".write-test-Q1w2E3"}) {
        EXPECT_FALSE(fs::exists(scratch / gone)) << gone;
    }
    for (const char* kept : {"Weapons.xml", "Weapons.xml.damaged-20260101-120000", "notes.tmp-1"}) {
        EXPECT_TRUE(fs::exists(scratch / kept)) << kept;
    }
}

// A tiny file system of the child's own (a private mount namespace), filled to the brim.
TEST(DataDirTrust, AFullDiskAtStartIsNamedAsSuch) {
    test::ScratchDir scratch;
    const fs::path dir = scratch / "full";
    fs::create_directory(dir);
    const test::ChildResult child = test::runInChild([&](int fd) {
        // The private namespace keeps the mount out of the rest of the system, and it ends with
        // the child. Each of these calls can fail for lack of rights, which is reported as a skip
        // and not as a failure.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
            test::report(fd, "skip");
            return;
        }
        const int filler = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        // A 64k file system has room for at most 16 such blocks, so the loop soon ends with a
        // failed write.
        const std::string block(4096, 'x');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
        std::string error;
        auto store = SqliteStore::open(dir, error);
        test::report(fd, store ? "opened" : error);
    });
    // The skip is raised here because the child can only send text.
    if (child.report == "skip") GTEST_SKIP() << "no private mount namespace here";
    EXPECT_THAT(child.report, HasSubstr("the disk is full"));
}

}  // namespace
}  // namespace qf

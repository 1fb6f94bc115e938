// The SQLite store: durability across reopen and kills, the lock, damaged files, odd rows,
// failed commits, and the rights of its files.
#include "engine/sqlite_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <variant>

#include "engine/child_process.hpp"
#include "engine/scratch_dir.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Puts the SQLite store through what can happen to its files on a real machine, and checks what a
// later open finds. The usual pattern is to fill a store, close it, disturb the file or the
// process, then open the directory again and compare values, log lines and files on disk. Closing
// matters throughout: it commits pending values and gives up the lock, without which the next open
// is refused. Plain SQLite calls look at or alter the database from outside, and child processes
// take the cases that need a kill, a second process or a changed resource limit.
std::unique_ptr<SqliteStore> openStore(const fs::path& dir) {
    std::string error;
    auto store = SqliteStore::open(dir, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that is missing or cannot be read counts as 0 bytes, so a write-ahead log that does not
// exist passes as an empty one.
std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// Only the permission bits are kept. A missing file gives 0, which matches none of the modes
// expected here, so the comparison fails.
unsigned modeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Runs SQL on a file behind the store's back; returns the first column of the first row.
std::string rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string first;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
                // The text belongs to the statement and is gone after sqlite3_finalize, so it is
                // copied first. A NULL column leaves the result empty.
                first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        } else {
            // The message becomes the result, so a failed comparison prints why the SQL was
            // rejected.
            first = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    // Closed even when opening failed, because SQLite normally allocates a handle in that case
    // too. The statement has to be finalized first, or the close is refused as busy.
    sqlite3_close(db);
    return first;
}

fs::path dbOf(const fs::path& dir) { return dir / SqliteStore::kFileName; }
// Appends to the file name itself, giving settings.db-wal, the name SQLite uses for its companion;
// the / operator would make a path below the file.
fs::path withSuffix(const fs::path& file, const char* suffix) { return file.string() + suffix; }

TEST(SqliteStore, ValuesOfEveryKindSurviveAReopen) {
    test::ScratchDir scratch;
    const fs::path dir = scratch / "data";
    const std::string awkward("tab\there, new\nline, nul \0 inside, \xc3\xa9t\xc3\xa9", 38);
    {
        // The inner scope destroys this store before the second open, which would otherwise meet a
        // directory still in use.
        auto store = openStore(dir);
        store->setInt("gold", 500);
        store->setInt("lowest", std::numeric_limits<std::int32_t>::min());
        store->setFloat("MouseSensitivity", 0.4f);
        store->setFloat("third", 1.0f / 3.0f);
        store->setFloat("ratio", std::numeric_limits<float>::quiet_NaN());
        store->setString("energyTime", "12/23/2024 10:15:00");
        store->setString("awkward", awkward);
        store->setInt("switched", 1);
        store->setString("switched", "now text");
        // No commit: closing the store commits.
    }
    auto store = openStore(dir);
    EXPECT_EQ(store->getInt("gold"), 500);
    EXPECT_EQ(store->getInt("lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getFloat("MouseSensitivity"), 0.4f);
    // One third has no exact binary or short decimal form, so equality holds only if the full
    // float precision was stored.
    EXPECT_EQ(store->getFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(std::isnan(store->getFloat("ratio")));
    EXPECT_EQ(store->getString("energyTime"), "12/23/2024 10:15:00");
    // The comparison covers the bytes after the embedded nul too, so a value cut off there like a
    // C string would fail.
    EXPECT_EQ(store->getString("awkward"), awkward);
    // The key was an int before it became a string; after the reopen only the later kind may be
    // left.
    EXPECT_EQ(store->getInt("switched"), 0);
    EXPECT_EQ(store->getString("switched"), "now text");
    EXPECT_EQ(store->getInt("never"), 0);
    EXPECT_EQ(store->getFloat("never"), 0.0f);
    EXPECT_EQ(store->getString("never"), "");
}

// The write-ahead log only grows when a transaction is written, so its size shows whether a
// commit wrote anything.
TEST(SqliteStore, CommitsWriteOnlyWhenAValueChangedAndCheckpointsEmptyTheLog) {
    test::ScratchDir scratch;
    auto store = openStore(scratch.path());
    const fs::path wal = withSuffix(dbOf(scratch.path()), "-wal");
    store->setInt("gold", 1);
    store->setFloat("MouseS", 0.5f);
    // Leaves the log at 0 bytes as a known starting point, so any growth further down must come
    // from the commit under test.
    store->checkpoint();  // commits first
    ASSERT_EQ(sizeOf(wal), 0u);
    EXPECT_EQ(rawSql(dbOf(scratch.path()), "SELECT value FROM settings WHERE key = 'gold'"), "1");

    store->commit();
    store->setInt("gold", 1);       // the value it already has
    store->setFloat("MouseS", 0.5f);  // written every frame by the mission level
    store->commit();
    EXPECT_EQ(sizeOf(wal), 0u) << "a commit with nothing changed wrote a transaction";

    // The counterpart to the unchanged writes above: one real change must make the log grow, which
    // shows that its size is a usable measure.
    store->setInt("gold", 2);
    store->commit();
    EXPECT_GT(sizeOf(wal), 0u);
    store->checkpoint();
    EXPECT_EQ(sizeOf(wal), 0u);
}

TEST(SqliteStore, ItsFilesAreTheOwnersOnly) {
    test::ScratchDir scratch;
    const fs::path dir = scratch / "data";
    const fs::path db = dbOf(dir);
    // Creates the files and closes them again, so that their modes can be loosened before the open
    // under test.
    openStore(dir).reset();
    ::chmod(db.c_str(), 0644);  // as an older build or a copy might leave it
    ::chmod(dir.c_str(), 0755);
    auto store = openStore(dir);
    store->setInt("gold", 5);
    // The companion files are checked while the store is open and has written, since SQLite
    // normally removes them when the last connection closes.
    store->commit();
    EXPECT_EQ(modeOf(dir), 0755u) << "a directory of ours that others cannot write is left as it is";
    EXPECT_EQ(modeOf(db), 0600u);
    EXPECT_EQ(modeOf(withSuffix(db, "-wal")), 0600u);
    EXPECT_EQ(modeOf(withSuffix(db, "-shm")), 0600u);
}

// The child plays a game that writes three keys and commits every frame, and reports each
// committed frame; it is killed after a random number of reports.
std::int32_t runAndKill(const fs::path& dir, int killAfter) {
    // The pipe carries the frame numbers from child to parent. The result is the last one
    // reported, 0 if there was none, or -1 if the pipe could not be made.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string error;
        auto store = SqliteStore::open(dir, error);
        // _exit skips the exit handlers and test framework state that the child inherited from the
        // parent. Codes 3 and 4 tell a failed open from a failed report in the status printed
        // below.
        if (!store) ::_exit(3);
        for (std::int32_t frame = 1;; ++frame) {
            store->setInt("frame", frame);
            store->setString("frameText", std::to_string(frame));
            store->setFloat("halfFrame", static_cast<float>(frame) * 0.5f);
            store->commit();
            if (frame % 50 == 0) store->checkpoint();  // as a scene load would
            // Reported only after the commit, so a number in the pipe stands for a frame already
            // saved. A kill between the two leaves one saved frame unreported.
            if (::write(fds[1], &frame, sizeof frame) != sizeof frame) ::_exit(4);
        }
    }
    ::close(fds[1]);
    std::int32_t last = 0;
    std::int32_t frame = 0;
    // Stops after killAfter reports, or sooner if the child ends. The child does not wait for the
    // parent, so the pipe may hold further numbers, which are read after the kill: with killAfter
    // 3 the parent may read 1, 2, 3 and then still find 4 and 5, making the result 5. That last
    // loop ends only because the parent closed its own write end.
    for (int reads = 0; reads < killAfter && ::read(fds[0], &frame, sizeof frame) == sizeof frame; ++reads) last = frame;
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &frame, sizeof frame) == sizeof frame) last = frame;  // already reported
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked after waitpid, which also makes sure the child is gone before the caller opens the
    // same directory. A child that left through _exit fails here.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with status " << status;
    return last;
}

TEST(SqliteStore, AKilledProcessLosesAtMostTheFrameInProgress) {
    test::ScratchDir scratch;
    const unsigned seed = std::random_device{}();
    // Printed with any failure, so the same kill counts can be used again; the exact moment of
    // each kill still varies.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reports(1, 400);
    for (int round = 0; round < 4; ++round) {
        const std::int32_t reported = runAndKill(scratch.path(), reports(random));
        // Rounds share the directory and each child counts from 1 again. At least one report means
        // this round has overwritten the values of the last one, so the bounds below compare like
        // with like.
        ASSERT_GT(reported, 0);
        testing::LogCapture log;
        {
            auto store = openStore(scratch.path());
            ASSERT_NE(store, nullptr);
            const std::int32_t frame = store->getInt("frame");
            // The file may be one frame ahead of the reports but not behind them: if 120 was
            // reported, 120 or 121 may be found.
            EXPECT_GE(frame, reported);
            EXPECT_LE(frame, reported + 1) << "more than the frame in progress";
            // One frame's keys are one transaction: all of a frame or none of it.
            EXPECT_EQ(store->getString("frameText"), std::to_string(frame));
            EXPECT_EQ(store->getFloat("halfFrame"), static_cast<float>(frame) * 0.5f);
        }
        // A log left behind by a kill is normal and has to be recovered quietly, not set aside as
        // a damaged file.
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "the file was taken for damaged";
        EXPECT_EQ(rawSql(dbOf(scratch.path()), "PRAGMA integrity_check"), "ok");
    }
}

// Fills a store with enough rows to span many pages, closed and folded into the file.
void makeFullStore(const fs::path& dir) {
    auto store = openStore(dir);
    // 300 values of 200 bytes come to 60000 bytes, so the file reaches well past the stretch from
    // 8192 to 12287 that one of the damages overwrites.
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void writeBytes(const fs::path& file, std::uintmax_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; writing alone would
    // truncate the file, and only the given stretch is meant to change.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(offset));
    io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void makeRawDb(const fs::path& file, const char* sql) {
    // The old file has to go first, or its own settings table would still be there when the SQL
    // creates one.
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One way to spoil a database: spoil gets the path of a full one that is already closed, and may
// change, replace or remove it.
struct Damage {
    const char* reason;
    std::function<void(const fs::path& db)> spoil;
};

const Damage kDamages[] = {
    {"empty file, as a crash while the file was first made could leave it",
     [](const fs::path& db) { fs::resize_file(db, 0); }},
    {"cut in half, as an interrupted copy leaves it",
     [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
    {"first 16 bytes overwritten: SQLite refuses it as not a database",
     [](const fs::path& db) { writeBytes(db, 0, "not a database!!"); }},
    {"pages in the middle scribbled over: only the integrity check sees it",
     [](const fs::path& db) { writeBytes(db, 8192, std::string(4096, '\xAA')); }},
    {"a settings table of another shape",
     [](const fs::path& db) { makeRawDb(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value); INSERT INTO settings VALUES ('a', 1)"); }},
    {"another program's database under our name",
     [](const fs::path& db) { makeRawDb(db, "CREATE TABLE songs (title TEXT)"); }},
    {"a write-ahead log whose database is gone",
     [](const fs::path& db) {
         // Leaves only the companion behind. It has to be kept aside as well, although there is no
         // main file to go with it.
         fs::remove(db);
         std::ofstream(withSuffix(db, "-wal"), std::ios::binary) << "log frames of a lost database";
     }},
};

// The names damaged files were kept under (without the "-wal" and "-shm" of their companions).
std::vector<fs::path> keptAside(const fs::path& dir) {
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("settings.db.damaged-")) continue;
        // Cuts the four-character suffix so that a database and its companions count as one entry
        // in the set. A companion kept without its database still yields the name they would
        // share.
        if (name.ends_with("-wal") || name.ends_with("-shm")) name.resize(name.size() - 4);
        found.insert(dir / name);
    }
    return {found.begin(), found.end()};
}

TEST(SqliteStore, ADamagedFileIsKeptAsideAndTheGameStartsOnAFreshStore) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.reason);
        test::ScratchDir scratch;
        const fs::path db = dbOf(scratch.path());
        makeFullStore(scratch.path());
        damage.spoil(db);
        // Taken after the damage and before the open, so it records just what the store has to
        // preserve. Companions that do not exist are left out, as no copy of them can be expected.
        std::map<std::string, std::string> before;  // suffix -> bytes of each file there was
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(withSuffix(db, suffix))) before[suffix] = bytesOf(withSuffix(db, suffix));
        }

        // Set up only now, so the lines it holds come from opening the damaged file and not from
        // filling the store.
        testing::LogCapture log;
        auto store = openStore(scratch.path());
        ASSERT_NE(store, nullptr);
        EXPECT_THAT(store->entries(), IsEmpty());
        const auto aside = keptAside(scratch.path());
        ASSERT_EQ(aside.size(), 1u);
        for (const auto& [suffix, bytes] : before) {
            const fs::path copy = withSuffix(aside[0], suffix.c_str());
            EXPECT_EQ(bytesOf(copy), bytes) << "the kept copy of settings.db" << suffix;
            // Each file that was kept must have its full path in the log, companions included.
            EXPECT_TRUE(log.has(LogLevel::Error, copy.string())) << "the log does not say where " << copy << " is";
        }
        // The fresh store works and lasts.
        store->setInt("gold", 500);
        // Saves the value and gives up the lock; the next line could not open the directory
        // otherwise.
        store.reset();
        EXPECT_EQ(openStore(scratch.path())->getInt("gold"), 500);
    }
}

TEST(SqliteStore, EveryDamagedFileKeepsANameOfItsOwn) {
    test::ScratchDir scratch;
    for (int i = 0; i < 3; ++i) {  // within one second: the names differ by a number
        // The stream truncates whatever is there, from the second pass on the fresh database that
        // the previous open left, and closes at the end of the statement, before the store looks
        // at the file.
        std::ofstream(dbOf(scratch.path())) << "damaged number " << i;
        openStore(scratch.path()).reset();
    }
    std::set<std::string> texts;
    for (const fs::path& file : keptAside(scratch.path())) texts.insert(bytesOf(file));
    // A copy that had overwritten an earlier one would leave fewer than three texts.
    EXPECT_EQ(texts, (std::set<std::string>{"damaged number 0", "damaged number 1", "damaged number 2"}));
}

struct OddRow {
    const char* key;
    int kind;
    std::variant<sqlite3_int64, double, std::string> value;
    const char* reason;
};

TEST(SqliteStore, OddRowsAreSkippedWithAWarningAndLeftInTheFile) {
    // The kind codes are those of the table: 0 for int, 1 for float, 2 for string. All but the
    // first row use a known code with a value that does not fit it; 1 << 40 is 1099511627776, far
    // above the 32-bit maximum of 2147483647.
    const OddRow rows[] = {
        {"unknownKind", 9, sqlite3_int64{1}, "a kind code this game does not know"},
        {"hugeInt", 0, sqlite3_int64{1} << 40, "an int beyond 32 bits"},
        {"wordInt", 0, std::string("ten"), "text where an int belongs"},
        {"wordFloat", 1, std::string("half"), "text where a float belongs"},
        {"numberString", 2, sqlite3_int64{5}, "a number where a string belongs"},
    };
    test::ScratchDir scratch;
    const fs::path db = dbOf(scratch.path());
    // The temporary store creates the table, then commits and closes at the end of the statement,
    // which leaves the file free for the direct inserts.
    openStore(scratch.path())->setInt("gold", 500);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    for (const OddRow& row : rows) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, row.key, -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, row.kind);
        // The variant holds exactly one type, so one of these three binds runs. The text can be
        // bound without a copy because rows outlives the statement.
        if (const auto* i = std::get_if<sqlite3_int64>(&row.value)) sqlite3_bind_int64(stmt, 3, *i);
        if (const auto* d = std::get_if<double>(&row.value)) sqlite3_bind_double(stmt, 3, *d);
        if (const auto* s = std::get_if<std::string>(&row.value)) sqlite3_bind_text(stmt, 3, s->c_str(), -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << row.reason;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(raw);

    testing::LogCapture log;
    {
        auto store = openStore(scratch.path());
        EXPECT_EQ(store->getInt("gold"), 500);
        for (const OddRow& row : rows) {
            SCOPED_TRACE(row.reason);
            EXPECT_TRUE(log.has(LogLevel::Warning, std::string("\"") + row.key + "\""));
            EXPECT_EQ(store->getInt(row.key), 0);
            EXPECT_EQ(store->getFloat(row.key), 0.0f);
            EXPECT_EQ(store->getString(row.key), "");
        }
        // Odd rows are worth a warning only; an error would mean that the whole file had been
        // treated as damaged.
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
    for (const OddRow& row : rows) {
        // Asked after the store has closed and committed, so it also shows that saving does not
        // delete rows that were skipped on loading.
        EXPECT_EQ(rawSql(db, std::string("SELECT key FROM settings WHERE key = '") + row.key + "'"), row.key) << row.reason;
    }
}

TEST(SqliteStore, ASecondOpenOfTheSameDataDirectoryIsRefused) {
    test::ScratchDir scratch;
    auto first = openStore(scratch.path());
    first->setInt("gold", 500);
    first->commit();

    std::string error;
    // The same process has to be refused too. A lock owned by the process, as fcntl locks are,
    // would let this second open through.
    EXPECT_EQ(SqliteStore::open(scratch.path(), error), nullptr) << "a second store in the same process";
    EXPECT_THAT(error, HasSubstr(scratch.path().string()));
    EXPECT_THAT(error, HasSubstr("in use"));

    const auto openInChild = [&](int fd) {
        std::string childError;
        auto store = SqliteStore::open(scratch.path(), childError);
        // Sends back either the word "opened" or the error text, because checks made inside the
        // child would not reach the parent's test result.
        test::report(fd, store ? "opened" : childError);
    };
    const test::ChildResult refused = test::runInChild(openInChild);
    EXPECT_THAT(refused.report, HasSubstr(scratch.path().string()));
    // getpid runs in the parent here, so the child's message must name the process that holds the
    // store and not the child itself.
    EXPECT_THAT(refused.report, HasSubstr("process " + std::to_string(::getpid())));

    // The refused attempts left the first store alone.
    first->setInt("cash", 20);
    first.reset();
    // The same attempt succeeds once the first store is closed, so the lock and not the directory
    // was the reason for the refusal. The child's own hold has to end with it, or the open below
    // would fail.
    EXPECT_EQ(test::runInChild(openInChild).report, "opened");
    auto again = openStore(scratch.path());
    EXPECT_EQ(again->getInt("gold"), 500);
    EXPECT_EQ(again->getInt("cash"), 20);
}

// A file-size limit makes the disk "full" for the child only.
TEST(SqliteStore, AFailedCommitIsLoggedAndItsChangesAreSavedByTheNextOne) {
    test::ScratchDir scratch;
    const std::string big(1 << 20, 'x');
    const test::ChildResult child = test::runInChild([&](int fd) {
        std::string error;
        auto store = SqliteStore::open(scratch.path(), error);
        if (!store) {
            test::report(fd, "not opened: " + error);
            return;
        }
        store->setInt("gold", 1);
        // Creates and saves the small database before the limit is set, so that only the large
        // commit runs into it.
        store->checkpoint();
        testing::LogCapture log;
        // By default this signal ends a process that writes past its file-size limit. Ignored, the
        // write fails with an error instead, which the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full = limit;
        // Lowers only the soft limit, which a process may raise again later without special
        // rights. 256 KiB cannot hold the 1 MiB value, so the commit has to fail.
        limit.rlim_cur = 256 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);

        store->setString("big", big);
        store->setInt("gold", 2);
        store->commit();
        // Findings are collected as text and sent through the pipe; the parent expects an empty
        // report, so a failure shows all the findings at once.
        std::string faults;
        if (!log.has(LogLevel::Error, "cannot save the settings")) faults += "no error logged; ";
        if (!store->hasPendingWrites()) faults += "changes dropped; ";
        // A failed commit must not cost the running game its values: reads still give the new ones
        // while the file holds the old.
        if (store->getInt("gold") != 2 || store->getString("big") != big) faults += "values lost in memory; ";
        store->commit();  // still full: tried again, logged once
        if (log.count(LogLevel::Error) != 1) faults += "error logged again; ";

        ::setrlimit(RLIMIT_FSIZE, &full);
        store->commit();
        if (store->hasPendingWrites()) faults += "not saved after room came back; ";
        if (!log.has(LogLevel::Info, "saves again")) faults += "no word of recovery; ";
        test::report(fd, faults);
    });
    EXPECT_EQ(child.report, "");
    // Opened by the parent after the child has ended, so the values must come from the file and
    // not from the child's memory.
    auto store = openStore(scratch.path());
    EXPECT_EQ(store->getInt("gold"), 2);
    EXPECT_EQ(store->getString("big"), big);
    store.reset();
    EXPECT_EQ(rawSql(dbOf(scratch.path()), "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace qf

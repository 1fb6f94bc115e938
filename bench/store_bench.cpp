// The settings store against the floors it is built on: a read against a plain hash map
// lookup, and an end-of-frame commit against the same bare SQLite transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sqlite_store.hpp"

namespace {

namespace fs = std::filesystem;

// About as many keys as the game stores.
std::vector<std::string> gameLikeKeys() {
    // Gives 167 keys: 7 fixed names, 30 times 4 numbered ones and 2 times 5 times 4 short ones.
    // The benchmarks index as far as 49, so a shorter list has to stay above that.
    std::vector<std::string> keys = {"gold", "cash", "energy", "LevelCount", "InGame", "Chapter", "EnemyKilled"};
    for (int n = 1; n <= 30; ++n) {
        for (int s = 1; s <= 3; ++s) keys.push_back("L" + std::to_string(n) + "S" + std::to_string(s));
        keys.push_back("level" + std::to_string(n));
    }
    for (const char* w : {"R", "S"}) {
        for (int k = 1; k <= 5; ++k) {
            for (const char* stat : {"D", "B", "Bu", "R"}) keys.push_back(w + std::to_string(k) + stat);
        }
    }
    return keys;
}

// A directory that lives as long as the object. Declare it before whatever keeps files in it:
// locals are destroyed in reverse order, so a store declared later is gone before the directory is
// removed.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's inside this buffer and returns a pointer into it, so the string
        // must be writable, and path_ takes its own copy before the string goes away.
        std::string pattern = (fs::temp_directory_path() / "qf-store-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Stores each key's index as its value and checkpoints before returning, so the filling is done
// before a timed loop starts. Returns null when the store does not open.
std::unique_ptr<qf::SqliteStore> filledStore(const fs::path& dir, const std::vector<std::string>& keys) {
    std::string error;
    auto store = qf::SqliteStore::open(dir, error);
    if (!store) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i));
    store->checkpoint();
    return store;
}

// The keys a frame reads: the same eight for both the store and the map.
constexpr std::size_t kReadKeys = 8;

void StoredKeyRead(benchmark::State& state) {
    TempDir dir;
    const auto keys = gameLikeKeys();
    auto store = filledStore(dir.path(), keys);
    const qf::SettingsStore& settings = *store;  // through the interface, as the game reads
    std::size_t i = 0;
    for (auto _ : state) {
        // The operators group from the left, so the index is (i % 8) * 7: 0, 7, 14 up to 49, then
        // 0 again.
        benchmark::DoNotOptimize(settings.getInt(keys[i++ % kReadKeys * 7]));
    }
}
BENCHMARK(StoredKeyRead);

// Uses the same keys and index sequence as StoredKeyRead, so the difference between the two
// results is what the store adds to a lookup.
void PlainMapRead(benchmark::State& state) {
    const auto keys = gameLikeKeys();
    std::unordered_map<std::string, int> map;
    for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto it = map.find(keys[i++ % kReadKeys * 7]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
}
BENCHMARK(PlainMapRead);

void StoredKeyWrite(benchmark::State& state) {
    TempDir dir;
    const auto keys = gameLikeKeys();
    auto store = filledStore(dir.path(), keys);
    std::int32_t value = 0;
    for (auto _ : state) {
        // Counting up makes each write a real change: a key comes round every eighth pass with a
        // value 8 higher. Nothing commits inside the loop, so setInt is timed alone.
        ++value;
        store->setInt(keys[static_cast<std::size_t>(value) % kReadKeys * 7], value);
    }
}
BENCHMARK(StoredKeyWrite);

// The log folds in every so many frames, outside the timing, for both alike.
constexpr int kFramesPerCheckpoint = 1000;

void StoreCommit(benchmark::State& state) {
    TempDir dir;
    const auto keys = gameLikeKeys();
    auto store = filledStore(dir.path(), keys);
    const auto changed = static_cast<std::size_t>(state.range(0));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number is new on each pass, so from the second frame on all the chosen keys
        // differ from what they held and the commit has that many rows to save.
        for (std::size_t k = 0; k < changed; ++k) store->setInt(keys[k], frame);
        store->commit();
        if (frame % kFramesPerCheckpoint == 0) {
            state.PauseTiming();
            store->checkpoint();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(StoreCommit)->Arg(1)->Arg(20);

// The persistent flag tells SQLite the statement will be reused many times. The caller owns the
// result and must finalize it before closing the database.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return stmt;
}

// One step is enough to run these statements, as none is read for rows. The reset makes the
// statement ready to run again and keeps its bound values.
void stepReset(sqlite3_stmt* stmt) {
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

// The same transaction written by hand: same table, pragmas and statements, no store around it.
void BareSqliteTransaction(benchmark::State& state) {
    TempDir dir;
    const auto keys = gameLikeKeys();
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir.path() / "bare.db").c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Automatic checkpoints are off, so the log is folded in only by the explicit checkpoint
    // statement and never in the middle of a timed commit.
    sqlite3_exec(db,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* upsert = prepare(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* checkpoint = prepare(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    // The whole filling is one transaction; otherwise each insert would commit by itself. The
    // checkpoint has to follow the commit, since it cannot run inside an open write transaction.
    stepReset(begin);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, static_cast<int>(i));
        stepReset(upsert);
    }
    stepReset(commit);
    stepReset(checkpoint);
    const auto changed = static_cast<std::size_t>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        stepReset(begin);
        for (std::size_t k = 0; k < changed; ++k) {
            // SQLITE_STATIC means SQLite keeps the pointer without copying the text. That holds
            // because keys is const and outlives the statements.
            sqlite3_bind_text(upsert, 1, keys[k].data(), static_cast<int>(keys[k].size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, frame);
            stepReset(upsert);
        }
        stepReset(commit);
        if (frame % kFramesPerCheckpoint == 0) {
            state.PauseTiming();
            stepReset(checkpoint);
            state.ResumeTiming();
        }
    }
    // Statements go first: sqlite3_close refuses with a busy result while any is left, and the
    // connection would stay open when the directory is removed.
    for (sqlite3_stmt* stmt : {begin, upsert, commit, checkpoint}) sqlite3_finalize(stmt);
    sqlite3_close(db);
}
// The same arguments as StoreCommit, so the results compare pair by pair.
BENCHMARK(BareSqliteTransaction)->Arg(1)->Arg(20);

}  // namespace

BENCHMARK_MAIN();

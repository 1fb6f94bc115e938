/*
 * Keeps settings in memory and saves the changed ones to SQLite. Opening takes the directory lock,
 * loads the rows and prepares the statements that later saves reuse. Getters and setters work on
 * the in-memory table alone; a commit writes its dirty keys in one transaction and marks them
 * clean once that succeeds. A checkpoint commits first, then folds the write-ahead log into the
 * database.
 */
#include "engine/sqlite_store.hpp"

#include <utility>

#include <sqlite3.h>

#include "engine/damaged_file.hpp"
#include "engine/data_dir.hpp"
#include "engine/settings_db.hpp"
#include "platform/log.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

// The entry itself, a dangling link included: a link is never followed into a new file.
bool pathExists(const fs::path& path) {
    // The error_code overload keeps a failed lookup from throwing.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Opens the file, making it first when there is none. Not damaged and no db: `problem` says why.
SettingsDbOpen openOrCreate(const fs::path& file, StoredValues& values) {
    SettingsDbOpen opened;
    if (!pathExists(file) && pathExists(file.string() + "-wal")) {
        opened.damaged = true;  // a log whose database is gone must not be replayed into a new one
        opened.problem = "a write-ahead log without its database";
        return opened;
    }
    // A failed creation leaves `damaged` false, so the caller reports the problem instead of
    // moving anything aside.
    if (!pathExists(file) && !createSettingsDb(file, opened.problem)) return opened;
    return openSettingsDb(file, values);
}

void bindValue(sqlite3_stmt* stmt, int index, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, index, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, index, static_cast<double>(*f));  // a float is exact as a double
    } else {
        const auto& s = std::get<std::string>(value);
        // Static: the text lives in the store's table until the statement is reset.
        sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

}  // namespace

// The order matters: the directory must exist before it can be locked, and temporaries are removed
// only under the lock, when no other store should be building a file there.
std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, std::string& error) {
    if (!ensurePrivateDir(dataDir, error)) return nullptr;
    auto lock = InstanceLock::acquire(dataDir, error);
    if (!lock) return nullptr;
    removeStrayTemporaries(dataDir);
    const fs::path file = dataDir / kFileName;
    // Two rounds at most: a damaged file is kept aside and the second round starts fresh.
    for (int round = 0; round < 2; ++round) {
        // Fresh for each round, so rows loaded before damage was noticed don't leak into the new
        // store.
        StoredValues values;
        const SettingsDbOpen opened = openOrCreate(file, values);
        if (opened.db) {
            // The lock is moved only on this path, which returns; a second round therefore still
            // holds it. From here the store owns the connection, and its destructor closes it if
            // preparing fails.
            std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(*lock), file, opened.db, std::move(values)));
            return store->prepareStatements(error) ? std::move(store) : nullptr;
        }
        if (!opened.damaged) {
            error = opened.problem;
            return nullptr;
        }
        const auto aside = keepDamagedAside(file, error);
        if (!aside) return nullptr;
        std::string kept;
        for (const fs::path& moved : *aside) kept += (kept.empty() ? "" : " and ") + moved.string();
        log::error("the settings store {} is damaged ({}); it was kept as {} and the game starts on a fresh store",
                   file.string(), opened.problem, kept);
    }
    error = fmt::format("the settings store {} is damaged even when made fresh", file.string());
    return nullptr;
}

SqliteStore::SqliteStore(InstanceLock lock, fs::path file, sqlite3* db, StoredValues values)
    : lock_(std::move(lock)), file_(std::move(file)), db_(db), values_(std::move(values)) {}

SqliteStore::~SqliteStore() {
    // `checkpoint_` is prepared last, so a store whose preparation failed skips the final save.
    if (begin_ && checkpoint_) {
        commit();
        checkpoint();
    }
    // Statements go before the connection, because sqlite3_close refuses while any is unfinalized.
    // Finalizing a null one does nothing.
    for (sqlite3_stmt* stmt : {begin_, upsert_, commit_, rollback_, checkpoint_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

bool SqliteStore::prepareStatements(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_, kSettingsUpsertSql},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&checkpoint_, "PRAGMA wal_checkpoint(TRUNCATE)"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
            error = fmt::format("cannot prepare the settings store {}: {}", file_.string(), sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

std::int32_t SqliteStore::getInt(const std::string& key) const { return values_.getInt(key); }
float SqliteStore::getFloat(const std::string& key) const { return values_.getFloat(key); }
std::string SqliteStore::getString(const std::string& key) const { return values_.getString(key); }
void SqliteStore::setInt(const std::string& key, std::int32_t value) { values_.setInt(key, value); }
void SqliteStore::setFloat(const std::string& key, float value) { values_.setFloat(key, value); }
void SqliteStore::setString(const std::string& key, const std::string& value) { values_.setString(key, value); }
std::vector<StoredEntry> SqliteStore::entries() const { return values_.entries(); }

const StoredValue* SqliteStore::find(const std::string& key) const {
    const StoredValues::Slot* slot = values_.find(key);
    return slot ? &slot->value : nullptr;
}

// For statements that return no rows: a row counts as failure. The message is read before the
// reset, which can change the connection's error state, and the reset readies the statement for
// its next run.
bool SqliteStore::stepDone(sqlite3_stmt* stmt, std::string& problem) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) problem = sqliteProblem(db_);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// On false a transaction may still be open; commit() deals with it. The bound text points into
// `values_`, which must not change during the loop.
bool SqliteStore::writeDirty(std::string& problem) {
    if (!stepDone(begin_, problem)) return false;
    for (const StoredValues::Entry* entry : values_.dirty()) {
        const std::string& key = entry->first;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, settingsKindCode(kindOf(entry->second.value)));
        bindValue(upsert_, 3, entry->second.value);
        if (!stepDone(upsert_, problem)) return false;
    }
    return stepDone(commit_, problem);
}

void SqliteStore::commit() {
    if (!values_.hasDirty()) return;
    std::string problem;
    if (writeDirty(problem)) {
        // Only after COMMIT succeeded. If the second of three upserts fails, the first is rolled
        // back and all three keys stay dirty for the next try.
        values_.markClean();
        if (failing_) log::info("the settings store {} saves again", file_.string());
        failing_ = false;
        return;
    }
    // Zero means a transaction is still open, and the next BEGIN would fail inside it. A failed
    // BEGIN opens none, and SQLite rolls back by itself after some errors. `ignored` keeps the
    // first cause in `problem` for the log.
    if (sqlite3_get_autocommit(db_) == 0) {
        std::string ignored;
        stepDone(rollback_, ignored);
    }
    // Once per failing stretch: a full disk would otherwise log every frame.
    if (!failing_) {
        log::error("cannot save the settings to {}: {}; the changes stay in memory and are saved at the next commit",
                   file_.string(), problem);
    }
    failing_ = true;
}

void SqliteStore::checkpoint() {
    commit();
    const int rc = sqlite3_step(checkpoint_);
    const bool busy = rc == SQLITE_ROW && sqlite3_column_int(checkpoint_, 0) != 0;
    if (rc != SQLITE_ROW || busy) {
        log::warning("settings store {}: the write-ahead log was not folded in: {}", file_.string(),
                     busy ? "the database is busy" : sqlite3_errmsg(db_));
    }
    // Needed after a row too, since the statement has not run to its end.
    sqlite3_reset(checkpoint_);
}

}  // namespace qf

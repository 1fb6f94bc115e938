#pragma once
// The settings store of the game: every value in memory for reads, made durable in a SQLite
// database (settings.db in the data directory) one transaction per commit.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/instance_lock.hpp"
#include "engine/stored_values.hpp"
#include "platform/settings_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace qf {

/// Reads never touch the file. A write changes memory at once and marks the key; commit()
/// writes the marked keys in one transaction (none when nothing changed). The write-ahead log
/// is folded in only by checkpoint(). The store holds the data directory's lock for its life.
/// A damaged file found at open is kept aside (never deleted) and the store starts fresh; a
/// failed commit is logged and tried again at the next commit, the game goes on.
class SqliteStore final : public SettingsStore {
public:
    /// Name of the database file in the data directory.
    static constexpr const char* kFileName = "settings.db";

    /// Opens (or makes) the store of `dataDir`, making the directory if needed. nullptr with a
    /// message when another process (or another store in this one) holds the directory, or
    /// the directory or file cannot be made or reached.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir, std::string& error);

    /// Commits and checkpoints.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    /// One transaction of the keys written since the last successful commit.
    void commit() override;
    /// Commits, then folds the write-ahead log into the database and empties the log.
    void checkpoint() override;
    std::vector<StoredEntry> entries() const override;

    /// The stored value of `key` with its kind, or nullptr if it was never written.
    const StoredValue* find(const std::string& key) const;
    /// True while some write waits for a commit (also after a failed one).
    bool hasPendingWrites() const { return values_.hasDirty(); }
    /// The database file.
    const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore(InstanceLock lock, std::filesystem::path file, sqlite3* db, StoredValues values);
    bool prepareStatements(std::string& error);
    bool writeDirty(std::string& problem);
    bool stepDone(sqlite3_stmt* stmt, std::string& problem);

    InstanceLock lock_;  // first member: released after the database is closed
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* checkpoint_ = nullptr;
    StoredValues values_;
    bool failing_ = false;  // the last commit failed (logged once until one succeeds)
};

}  // namespace qf

#pragma once
// The settings database file: making a fresh one, opening and checking an existing one, and
// the statements the store writes with. Only the SQLite store uses this.
#include <filesystem>
#include <string>

#include "engine/stored_values.hpp"

struct sqlite3;

namespace qf {

/// The one table: key, kind code (settingsKindCode), value as INTEGER, REAL or TEXT.
inline constexpr const char* kSettingsTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
/// Writes one key; bound as (key, kind code, value).
inline constexpr const char* kSettingsUpsertSql = "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)";

/// Kind code of a value kind in the file (0 int, 1 float, 2 string).
int settingsKindCode(StoredKind kind);

/// SQLite's message for the last failure on `db`, with the cause named when the disk is full
/// (SQLite itself often only says "disk I/O error"); "out of memory" for no connection.
std::string sqliteProblem(sqlite3* db);

/// Result of openSettingsDb: `db` is set when the file is usable; otherwise `damaged` tells
/// whether the file itself is bad (keep it aside) or could not be reached (`problem`).
struct SettingsDbOpen {
    sqlite3* db = nullptr;
    bool damaged = false;
    std::string problem;
};

/// Opens an existing database file, checks it (a regular file of ours, and so are its log and
/// shared-memory companions, never followed through a link; readable, integrity, table shape) before
/// writing anything to it, loads every row into `values`, and sets the journal (WAL,
/// synchronous NORMAL, automatic checkpoints off). Rows of an unknown kind or with a value
/// that does not fit it are skipped with a warning and left in the file.
SettingsDbOpen openSettingsDb(const std::filesystem::path& file, StoredValues& values);

/// Makes an empty database at `file` (never there before): built under a temporary name with
/// rights 0600, then renamed into place, so a crash never leaves a half-made file.
bool createSettingsDb(const std::filesystem::path& file, std::string& error);

}  // namespace qf

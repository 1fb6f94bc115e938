#include "engine/settings_db.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/data_dir.hpp"
#include "platform/log.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

struct KindCode {
    StoredKind kind;
    int code;
};
// The codes are part of the file format: never renumber them.
constexpr std::array<KindCode, 3> kKindCodes = {{{StoredKind::Int, 0}, {StoredKind::Float, 1}, {StoredKind::String, 2}}};

struct Column {
    std::string_view name;
    std::string_view type;
    bool primaryKey;
};
constexpr std::array<Column, 3> kColumns = {{{"key", "TEXT", true}, {"kind", "INTEGER", false}, {"value", "", false}}};

std::optional<StoredKind> kindOfCode(sqlite3_int64 code) {
    for (const KindCode& k : kKindCodes) {
        if (k.code == code) return k.kind;
    }
    return std::nullopt;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Runs one statement to its end, collecting the first column of every row.
int runSql(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) rows->push_back(columnText(stmt, 0));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr std::array<const char*, 3> kCompanions = {"", "-wal", "-shm"};

// What is wrong with the file or a companion as a directory entry (a link, not a regular file,
// another owner, other names), or empty. Checked without following links: SQLite opens the
// companions by name, and a planted link would make it write wherever the link points.
std::string entryProblem(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const std::string path = file.string() + suffix;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;
        if (S_ISLNK(info.st_mode)) return path + " is a symbolic link";
        if (!S_ISREG(info.st_mode)) return path + " is not a regular file";
        if (info.st_uid != ::geteuid()) return fmt::format("{} belongs to another user (uid {})", path, info.st_uid);
        if (info.st_nlink != 1) return path + " has other names (hard links)";
    }
    return {};
}

// Rights of the file and of its companions, tightened to the owner only on the open file.
void tightenRights(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        std::string ignored;
        const int fd = openOwnFile(file.string() + suffix, O_RDONLY, ignored);
        if (fd >= 0) ::close(fd);
    }
}

// The value of one row, or empty with the reason it does not fit its kind.
std::optional<StoredValue> rowValue(sqlite3_stmt* row, std::string& problem) {
    const auto kind = kindOfCode(sqlite3_column_int64(row, 1));
    const int type = sqlite3_column_type(row, 2);
    if (!kind) {
        problem = fmt::format("unknown kind code {}", sqlite3_column_int64(row, 1));
        return std::nullopt;
    }
    switch (*kind) {
        case StoredKind::Int: {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (type == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                return StoredValue(static_cast<std::int32_t>(v));
            }
            break;
        }
        case StoredKind::Float:
            // SQLite keeps a NaN as NULL; we write NULL for nothing else.
            if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                return StoredValue(static_cast<float>(sqlite3_column_double(row, 2)));
            }
            break;
        case StoredKind::String:
            if (type == SQLITE_TEXT) return StoredValue(columnText(row, 2));
            break;
    }
    problem = fmt::format("the value \"{}\" is not a 32-bit {}", columnText(row, 2), storedKindName(*kind));
    return std::nullopt;
}

// Loads every row; a row that does not fit is skipped (and stays in the file untouched).
int loadRows(sqlite3* db, const fs::path& file, StoredValues& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = columnText(stmt, 0);
        std::string problem;
        if (auto value = rowValue(stmt, problem)) {
            values.load(std::move(key), std::move(*value));
        } else {
            log::warning("settings store {}: ignored the stored key \"{}\": {}", file.string(), key, problem);
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty when the table has our shape (or is missing: `missing`), else what is wrong with it.
std::string shapeProblem(sqlite3* db, int& rc, bool& missing) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &stmt, nullptr);
    std::size_t index = 0;
    std::string problem;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string name = columnText(stmt, 1);
        const std::string type = columnText(stmt, 2);
        const bool pk = sqlite3_column_int(stmt, 5) != 0;
        const bool fits = index < kColumns.size() && kColumns[index].name == name &&
                          sqlite3_stricmp(std::string(kColumns[index].type).c_str(), type.c_str()) == 0 &&
                          kColumns[index].primaryKey == pk;
        if (!fits && problem.empty()) problem = fmt::format("the settings table has an unexpected column \"{}\"", name);
        ++index;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    missing = index == 0;
    if (problem.empty() && !missing && index != kColumns.size()) problem = "the settings table lacks columns";
    return problem;
}

#if defined(__EMSCRIPTEN__)
// In the browser the data directory lives in memory and reaches IndexedDB as whole files,
// snapshots taken between frames (host/web/saved_progress.hpp). A rollback journal exists only
// inside a commit, so every snapshot is the one database file, complete; a write-ahead log
// would instead be a second, growing file to copy whole after every commit, and its index
// needs shared memory that the page only imitates.
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

int configureJournal(sqlite3* db, const fs::path& file) {
    std::vector<std::string> mode;
    int rc = runSql(db, fmt::format("PRAGMA journal_mode={}", kJournalMode).c_str(), &mode);
    if (rc == SQLITE_OK && (mode.empty() || mode[0] != kJournalMode)) {
        log::warning("settings store {}: journal mode {} is not available; using journal mode {}", file.string(),
                     kJournalMode, mode.empty() ? "?" : mode[0]);
    }
    // NORMAL: a commit is in the log before it returns, so a killed process loses nothing
    // committed (only a power cut can take the last commits). Checkpoints only when asked.
    if (rc == SQLITE_OK) rc = runSql(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) rc = runSql(db, "PRAGMA wal_autocheckpoint=0");
    return rc;
}

// Checks and loads; returns the SQLite code of a failure, or a damage found by the checks.
int checkAndLoad(sqlite3* db, const fs::path& file, StoredValues& values, std::string& damage) {
    std::vector<std::string> report;
    int rc = runSql(db, "PRAGMA integrity_check", &report);
    if (rc != SQLITE_OK) return rc;
    if (report.empty() || report[0] != "ok") {
        damage = fmt::format("integrity check: {}", report.empty() ? "no answer" : report[0]);
        return SQLITE_OK;
    }
    bool missing = false;
    damage = shapeProblem(db, rc, missing);
    if (rc != SQLITE_OK || !damage.empty()) return rc;
    if (missing) {
        // An empty database gets our table; a database of something else is not ours to change.
        std::vector<std::string> tables;
        rc = runSql(db, "SELECT name FROM sqlite_schema", &tables);
        if (rc != SQLITE_OK) return rc;
        if (!tables.empty()) {
            damage = fmt::format("it holds other tables (\"{}\") and no settings table", tables[0]);
            return SQLITE_OK;
        }
        rc = runSql(db, kSettingsTableSql);
    }
    if (rc == SQLITE_OK) rc = loadRows(db, file, values);
    return rc;
}

}  // namespace

std::string sqliteProblem(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    const int system = sqlite3_system_errno(db);
    if (system == ENOSPC || system == EDQUOT || (sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL) {
        text += ": the disk is full (" + std::string(std::strerror(ENOSPC)) + ")";
    }
    return text;
}

int settingsKindCode(StoredKind kind) {
    for (const KindCode& k : kKindCodes) {
        if (k.kind == kind) return k.code;
    }
    return 0;
}

SettingsDbOpen openSettingsDb(const fs::path& file, StoredValues& values) {
    SettingsDbOpen result;
    if (std::string problem = entryProblem(file); !problem.empty()) {
        result.damaged = true;  // kept aside by renaming the entry: nothing a link points to is touched
        result.problem = problem;
        return result;
    }
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) {
        result.damaged = true;
        result.problem = "the file is empty";
        return result;
    }
    tightenRights(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // Until the file is known good, closing must not fold the log into it: a damaged file
    // is kept aside exactly as found.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string damage;
    if (rc == SQLITE_OK) rc = checkAndLoad(db, file, values, damage);
    if (rc == SQLITE_OK && damage.empty()) rc = configureJournal(db, file);
    if (rc == SQLITE_OK && damage.empty()) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (rc == SQLITE_OK && damage.empty()) {
        result.db = db;
        return result;
    }
    const std::string failure = sqliteProblem(db);
    result.damaged = !damage.empty() || isDamage(rc);
    if (!damage.empty()) {
        result.problem = damage;
    } else if (result.damaged) {
        result.problem = failure;
    } else {
        result.problem = fmt::format("cannot open the settings store {}: {}", file.string(), failure);
    }
    sqlite3_close(db);
    values = StoredValues();
    return result;
}

bool createSettingsDb(const fs::path& file, std::string& error) {
    const std::string temp = file.string() + ".new";
    // Leftovers of a creation that crashed; they never held a value.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((temp + suffix).c_str());
    const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot create the settings store {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = runSql(db, kSettingsTableSql);
    if (rc == SQLITE_OK) rc = runSql(db, fmt::format("PRAGMA journal_mode={}", kJournalMode).c_str());
    if (rc != SQLITE_OK) error = fmt::format("cannot create the settings store {}: {}", file.string(), sqliteProblem(db));
    // Closing the only connection folds the log into the file and removes the log.
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = fmt::format("cannot create the settings store {}: close failed", file.string());
    }
    if (rc == SQLITE_OK && ::rename(temp.c_str(), file.c_str()) != 0) {
        rc = SQLITE_ERROR;
        error = fmt::format("cannot create the settings store {}: {}", file.string(), std::strerror(errno));
    }
    if (rc != SQLITE_OK) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace qf

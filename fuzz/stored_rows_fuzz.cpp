// libFuzzer target for loading the settings store's rows: the input is read as rows of any
// key, kind code and value type (the file may have been edited, damaged or written by
// another program); each is loaded as a value of its kind or skipped, never a crash, and
// what is loaded is exactly what a reopen loads again.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/settings_db.hpp"

namespace {

// Takes bytes off the front of the input.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string text() {
        const std::size_t n = std::min<std::size_t>(byte() % 24, size);
        std::string out(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return out;
    }
    std::int64_t number() {
        std::int64_t v = 0;
        const std::size_t n = std::min<std::size_t>(8, size);
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return v;
    }
};

// One row bound with the value type the input chooses, whatever its kind code says.
void bindRow(sqlite3_stmt* stmt, Input& in) {
    const std::string key = in.text();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, static_cast<std::int8_t>(in.byte()));  // codes around 0, 1, 2
    switch (in.byte() % 5) {
        case 0: sqlite3_bind_null(stmt, 3); break;
        case 1: sqlite3_bind_int64(stmt, 3, in.number()); break;
        case 2: {
            const std::int64_t bits = in.number();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(stmt, 3, d);
            break;
        }
        case 3: {
            const std::string t = in.text();
            sqlite3_bind_text(stmt, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string b = in.text();
            sqlite3_bind_blob(stmt, 3, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
}

bool writeRows(const std::string& file, Input& in) {
    sqlite3* db = nullptr;
    // No journal and no flushes: the file only has to exist for the load, not survive a crash.
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, qf::kSettingsTableSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, qf::kSettingsUpsertSql, -1, &stmt, nullptr) == SQLITE_OK;
    for (int row = 0; ok && in.size > 0 && row < 64; ++row) {
        bindRow(stmt, in);
        sqlite3_step(stmt);  // a row SQLite itself refuses is simply not there
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        // Memory-backed when the machine has it: each input is a file of its own.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                                     : std::filesystem::temp_directory_path();
        static std::string d = (base / "qf-stored-rows-XXXXXX").string();
        if (::mkdtemp(d.data()) == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(d); });
        return d;
    }();
    const std::string file = dir + "/settings.db";
    for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((file + suffix).c_str());
    Input in{data, size};
    if (!writeRows(file, in)) return 0;
    qf::StoredValues first;
    qf::SettingsDbOpen opened = qf::openSettingsDb(file, first);
    if (!opened.db) {
        if (opened.problem.empty()) std::abort();  // a refusal says why
        return 0;
    }
    sqlite3_close(opened.db);
    qf::StoredValues again;
    opened = qf::openSettingsDb(file, again);
    if (!opened.db) std::abort();  // what opened once opens again
    sqlite3_close(opened.db);
    const auto a = first.entries();
    const auto b = again.entries();
    const auto same = [](const qf::StoredEntry& x, const qf::StoredEntry& y) {
        return x.key == y.key && x.kind == y.kind && x.value == y.value;
    };
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end(), same)) std::abort();  // and loads the same values
    return 0;
}

/*
 * Lists, reads and writes stored settings from the command line. The words are checked in full
 * before the store is opened, so a malformed command returns 2 without touching the data
 * directory, while a failed open or save returns 1. A typed value is parsed into a StoredValue,
 * and the type it holds then picks the setter. Results go to out, and notes and errors go to err,
 * so the output can be piped on by itself.
 */
#include "app/store_command.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/sqlite_store.hpp"

namespace qf {
namespace {

constexpr std::string_view kUsage =
    "usage: strike store list\n"
    "       strike store get KEY [int|float|string]\n"
    "       strike store set KEY int|float|string VALUE\n";

constexpr std::array<StoredKind, 3> kKinds = {StoredKind::Int, StoredKind::Float, StoredKind::String};

// Matches against storedKindName, the same names that list prints, so a kind can be copied from
// its output. The match is exact.
std::optional<StoredKind> parseKind(std::string_view text) {
    for (StoredKind kind : kKinds) {
        if (text == storedKindName(kind)) return kind;
    }
    return std::nullopt;
}

// The value of `text` as `kind`, or empty when it is not one.
std::optional<StoredValue> parseValue(StoredKind kind, const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (kind == StoredKind::Int) {
        std::int32_t v = 0;
        // from_chars skips no leading spaces and stops at the first character it cannot use, so
        // the end must be checked too: "12x" parses as 12 but leaves the x and is refused.
        // "3000000000" does not fit 32 bits and fails through ec.
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
        return StoredValue(v);
    }
    if (kind == StoredKind::Float) {
        float v = 0.0f;
        const auto [end, ec] = std::from_chars(first, last, v);
        // from_chars also accepts "inf" and "nan", which only the isfinite test turns away.
        if (ec != std::errc() || end != last || text.empty() || !std::isfinite(v)) return std::nullopt;
        return StoredValue(v);
    }
    // Any text is a valid string, the empty one included.
    return StoredValue(text);
}

// Keeps one entry on one line.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The backslash is escaped as well, so a stored backslash followed by n stays distinct
            // from a real line break. Tabs are escaped because list separates its columns with
            // them.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

int usage(std::ostream& err, std::string_view problem) {
    err << "strike store: " << problem << "\n" << kUsage;
    return 2;
}

int list(SqliteStore& store, std::ostream& out) {
    for (const StoredEntry& entry : store.entries()) {
        out << escaped(entry.key) << '\t' << storedKindName(entry.kind) << '\t' << escaped(entry.value) << '\n';
    }
    return 0;
}

// Without a kind, prints the value as it was stored; with one, asks the getter of that kind, as
// the game would. Strings are printed unescaped here, so one value may span several lines.
int get(SqliteStore& store, const std::string& key, std::optional<StoredKind> kind, std::ostream& out,
        std::ostream& err) {
    const StoredValue* value = store.find(key);
    // Only the form without a kind reports a key that was never written. It still prints 0 and
    // succeeds, with the note kept on err.
    if (!kind && !value) {
        err << "strike store: \"" << key << "\" was never written; the game reads it as 0, 0.0 or empty\n";
        out << "0\n";
        return 0;
    }
    if (!kind) {
        out << storedValueText(*value) << '\n';
        return 0;
    }
    switch (*kind) {
        case StoredKind::Int: out << store.getInt(key) << '\n'; break;
        case StoredKind::Float: out << storedValueText(store.getFloat(key)) << '\n'; break;
        case StoredKind::String: out << store.getString(key) << '\n'; break;
    }
    return 0;
}

int set(SqliteStore& store, const std::string& key, const StoredValue& value, std::ostream& err) {
    // The old kind has to be looked up before the setters replace it. A change of kind is only
    // warned about, and the write goes ahead.
    if (const StoredValue* old = store.find(key); old && kindOf(*old) != kindOf(value)) {
        err << "strike store: \"" << key << "\" was " << storedKindName(kindOf(*old)) << ", now "
            << storedKindName(kindOf(value)) << "; the game reads it with one kind only\n";
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
    store.commit();
    // Writes still pending after the commit are the sign that it failed.
    if (store.hasPendingWrites()) {
        err << "strike store: could not save \"" << key << "\" (see the log above)\n";
        return 1;
    }
    return 0;
}

// Prints the reason itself when opening fails, so callers only turn the null into exit code 1.
std::unique_ptr<SqliteStore> openStore(const std::filesystem::path& dataDir, std::ostream& err) {
    std::string error;
    auto store = SqliteStore::open(dataDir, error);
    if (!store) err << "strike store: " << error << "\n";
    return store;
}

}  // namespace

int runStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    const std::string_view verb = args.empty() ? std::string_view() : std::string_view(args[0]);
    const std::size_t n = args.size();
    // Runs before the verb is looked at, so an empty second word gets this message whatever the
    // command is.
    if (n >= 2 && args[1].empty()) return usage(err, "the key is empty");
    if (verb == "list" && n == 1) {
        auto store = openStore(dataDir, err);
        return store ? list(*store, out) : 1;
    }
    if (verb == "get" && (n == 2 || n == 3)) {
        const auto kind = n == 3 ? parseKind(args[2]) : std::nullopt;
        // An empty kind alone could also mean that none was given; the word count tells an unknown
        // kind from an omitted one.
        if (n == 3 && !kind) return usage(err, "unknown kind \"" + args[2] + "\"");
        auto store = openStore(dataDir, err);
        return store ? get(*store, args[1], kind, out, err) : 1;
    }
    if (verb == "set" && n == 4) {
        const auto kind = parseKind(args[2]);
        if (!kind) return usage(err, "unknown kind \"" + args[2] + "\"");
        const auto value = parseValue(*kind, args[3]);
        if (!value) return usage(err, "\"" + args[3] + "\" is not a valid " + storedKindName(*kind));
        auto store = openStore(dataDir, err);
        return store ? set(*store, args[1], *value, err) : 1;
    }
    // A known verb gets here only with the wrong word count: "set gold 5" has three words where
    // set needs four.
    if (verb == "list" || verb == "get" || verb == "set") return usage(err, "wrong number of words after " + std::string(verb));
    return usage(err, verb.empty() ? "what should the store command do?" : "unknown store command \"" + std::string(verb) + "\"");
}

}  // namespace qf

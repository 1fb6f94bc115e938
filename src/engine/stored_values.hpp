#pragma once
// The in-memory table of stored keys shared by both settings stores: one value of one kind
// per key, plus the list of keys written since the last commit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/settings_store.hpp"

namespace qf {

/// A stored value; the alternative's index is its StoredKind.
using StoredValue = std::variant<std::int32_t, float, std::string>;

/// Kind of a stored value.
StoredKind kindOf(const StoredValue& value);

/// The value as text: ints in decimal, floats in the shortest text that reads back the same
/// float, strings as they are.
std::string storedValueText(const StoredValue& value);

/// Keys and values of a store. Reads do no allocation; a write that changes nothing (same kind,
/// same value, floats compared bit for bit) does not mark the key dirty.
class StoredValues {
public:
    /// A key's value and whether it waits for a commit.
    struct Slot {
        StoredValue value;
        bool dirty = false;
    };
    /// Hashes std::string and std::string_view alike, so lookups never build a key.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
    using Entry = Map::value_type;

    StoredValues() = default;
    /// Moving keeps the dirty list valid (the nodes move with the map); a copy would not.
    StoredValues(StoredValues&&) noexcept = default;
    StoredValues& operator=(StoredValues&&) noexcept = default;
    StoredValues(const StoredValues&) = delete;
    StoredValues& operator=(const StoredValues&) = delete;

    /// The int under `key`; 0 if missing or of another kind.
    std::int32_t getInt(const std::string& key) const;
    /// The float under `key`; 0.0 if missing or of another kind.
    float getFloat(const std::string& key) const;
    /// The string under `key`; empty if missing or of another kind.
    const std::string& getString(const std::string& key) const;
    /// Writes a value; the key takes the kind of its latest write.
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    /// Puts a value read from a file: clean, not waiting for a commit.
    void load(std::string key, StoredValue value);

    /// True when some write waits for a commit.
    bool hasDirty() const { return !dirty_.empty(); }
    /// The keys written since the last markClean(), in order of their first write.
    const std::vector<Entry*>& dirty() const { return dirty_; }
    /// Every dirty key is now durable.
    void markClean();
    /// Every key, sorted by key, with its value as text.
    std::vector<StoredEntry> entries() const;
    /// The slot of `key`, or nullptr.
    const Slot* find(const std::string& key) const;

private:
    template <class T>
    void assign(const std::string& key, const T& value);

    Map map_;
    // Pointers into map_ stay valid: an unordered_map never moves its nodes, and keys are
    // never erased.
    std::vector<Entry*> dirty_;
};

}  // namespace qf

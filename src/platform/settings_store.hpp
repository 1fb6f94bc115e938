#pragma once
// The persistent key-value store of ints, floats and strings that all progress lives in.
#include <cstdint>
#include <string>
#include <vector>

namespace qf {

/// Kind of a stored value.
enum class StoredKind { Int, Float, String };

/// One stored key with its kind and value as text (for listing and inspection).
struct StoredEntry {
    std::string key;
    StoredKind kind = StoredKind::Int;
    std::string value;
};

/// A key never written reads 0, 0.0 or the empty text. A write is visible to every later
/// read at once; the implementation decides when it becomes durable.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::int32_t getInt(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    /// Makes every write so far durable in one transaction; nothing happens when nothing changed.
    virtual void commit() = 0;
    /// Folds the write-ahead log into the database (called at scene loads and quit only).
    virtual void checkpoint() = 0;
    /// Every stored key, sorted by key.
    virtual std::vector<StoredEntry> entries() const = 0;
};

/// "int", "float" or "string".
const char* storedKindName(StoredKind kind);

}  // namespace qf

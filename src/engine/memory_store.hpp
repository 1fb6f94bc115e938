#pragma once
// A settings store that lives in memory only (tests and tools): same reads and writes as the
// SQLite store, nothing is written anywhere.
#include "engine/stored_values.hpp"
#include "platform/settings_store.hpp"

namespace qf {

/// One key namespace: a key holds one value of one kind, and reading it as another kind gives
/// 0, 0.0 or the empty text. commit() and checkpoint() only count.
class MemoryStore final : public SettingsStore {
public:
    std::int32_t getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void commit() override;
    void checkpoint() override;
    std::vector<StoredEntry> entries() const override;

    /// Commits that had something to make durable (a commit with no change is not counted).
    int commitCount() const { return commitCount_; }
    /// Calls of checkpoint().
    int checkpointCount() const { return checkpointCount_; }
    /// True when a write happened since the last commit that counted.
    bool hasPendingWrites() const { return values_.hasDirty(); }

private:
    StoredValues values_;
    int commitCount_ = 0;
    int checkpointCount_ = 0;
};

}  // namespace qf

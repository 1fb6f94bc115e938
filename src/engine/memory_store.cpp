/*
 * Forwards reads and writes to a single StoredValues member and turns the durability calls into
 * counters, so a caller can check how often changes were committed.
 */
#include "engine/memory_store.hpp"

namespace qf {

std::int32_t MemoryStore::getInt(const std::string& key) const { return values_.getInt(key); }
float MemoryStore::getFloat(const std::string& key) const { return values_.getFloat(key); }
std::string MemoryStore::getString(const std::string& key) const { return values_.getString(key); }
void MemoryStore::setInt(const std::string& key, std::int32_t value) { values_.setInt(key, value); }
void MemoryStore::setFloat(const std::string& key, float value) { values_.setFloat(key, value); }
void MemoryStore::setString(const std::string& key, const std::string& value) { values_.setString(key, value); }

void MemoryStore::commit() {
    if (!values_.hasDirty()) return;
    // Clearing the dirty mark makes a second commit with no write in between return early,
    // uncounted.
    values_.markClean();
    ++commitCount_;
}

void MemoryStore::checkpoint() { ++checkpointCount_; }

std::vector<StoredEntry> MemoryStore::entries() const { return values_.entries(); }

}  // namespace qf

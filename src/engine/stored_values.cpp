/*
 * Setters funnel into assign(), which compares the new value with the stored one and, on a real
 * change, flags the slot and appends its map node to dirty_. A caller reads dirty() to learn what
 * to commit, then calls markClean() to reset flags and list together. Readers go through find()
 * and fall back to zero or empty text, while load() adds nothing to dirty_.
 */
#include "engine/stored_values.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace qf {
namespace {

// The bits of a float (std::bit_cast is not in the browser build's C++ library yet).
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    // Copying the bytes is the defined way to read them as an integer; a pointer cast would break
    // the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

template <class T>
bool sameValue(const T& a, const T& b) {
    // The bit test also tells 0.0f from -0.0f, which == calls equal.
    if constexpr (std::is_same_v<T, float>) {
        // Bit for bit, so that writing NaN twice is not a change every frame.
        return bitsOf(a) == bitsOf(b);
    } else {
        return a == b;
    }
}

}  // namespace

StoredKind kindOf(const StoredValue& value) {
    // Holds only while StoredKind lists its kinds in the variant's order; reordering either one
    // mislabels values without a compile error.
    return static_cast<StoredKind>(value.index());
}

std::string storedValueText(const StoredValue& value) {
    // fmt's "{}" prints the shortest text that parses back to the same float.
    return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

const StoredValues::Slot* StoredValues::find(const std::string& key) const {
    const auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

std::int32_t StoredValues::getInt(const std::string& key) const {
    const Slot* slot = find(key);
    // get_if gives null for another kind, so nothing is converted: a stored float 3.0 reads as 0
    // here.
    const auto* v = slot ? std::get_if<std::int32_t>(&slot->value) : nullptr;
    return v ? *v : 0;
}

float StoredValues::getFloat(const std::string& key) const {
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<float>(&slot->value) : nullptr;
    return v ? *v : 0.0f;
}

const std::string& StoredValues::getString(const std::string& key) const {
    // Static, because the returned reference must outlive the call.
    static const std::string empty;
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<std::string>(&slot->value) : nullptr;
    return v ? *v : empty;
}

template <class T>
void StoredValues::assign(const std::string& key, const T& value) {
    auto it = map_.find(key);
    if (it == map_.end()) {
        // Starts clean so that the code below queues it; even a first write of 0 counts as a
        // change.
        it = map_.emplace(key, Slot{StoredValue(value), false}).first;
    } else {
        const T* current = std::get_if<T>(&it->second.value);
        // An int 1 written over a float 1.0 finds no current int and so goes through as a change
        // of kind.
        if (current && sameValue(*current, value)) return;
        it->second.value = value;  // same alternative: assigns in place, reusing the buffer
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(&*it);
    }
}

void StoredValues::setInt(const std::string& key, std::int32_t value) { assign(key, value); }
void StoredValues::setFloat(const std::string& key, float value) { assign(key, value); }
void StoredValues::setString(const std::string& key, const std::string& value) { assign(key, value); }

void StoredValues::load(std::string key, StoredValue value) {
    map_.insert_or_assign(std::move(key), Slot{std::move(value), false});
}

void StoredValues::markClean() {
    // Flags go first, since the list is what tells which slots to reset.
    for (Entry* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
}

std::vector<StoredEntry> StoredValues::entries() const {
    std::vector<StoredEntry> out;
    out.reserve(map_.size());
    for (const auto& [key, slot] : map_) out.push_back({key, kindOf(slot.value), storedValueText(slot.value)});
    // The map's iteration order is unspecified; sorting makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace qf

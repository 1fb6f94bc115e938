#pragma once
// An ordered list of pointers from which any entry is removed in constant time, so that
// destroying many objects at once stays linear in their number.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace qf {

/// No position in a list: what a `SlotList` entry's slot member starts as.
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

/// Entries keep their order. remove() leaves a hole (nullptr) where the entry was, found
/// through the position each entry keeps in its member `Slot` (so an entry is in at most one
/// list of a kind); compact() drops the holes. Readers by position skip the holes.
template <class T, std::size_t T::*Slot>
class SlotList {
public:
    /// Appends `item` (not in the list yet).
    void push_back(T* item) {
        item->*Slot = items_.size();
        items_.push_back(item);
    }
    /// Leaves a hole where `item` was; false when it is not in the list.
    bool remove(T* item) {
        if (!contains(item)) return false;
        items_[item->*Slot] = nullptr;
        item->*Slot = kNoSlot;
        ++holes_;
        return true;
    }
    /// Whether `item` is in the list.
    bool contains(const T* item) const {
        const std::size_t at = item->*Slot;
        return at < items_.size() && items_[at] == item;
    }
    /// Puts `item` (not in the list) at `position` among the entries without holes.
    void insert(std::size_t position, T* item) {
        compact();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), item);
        reindexFrom(position);
    }
    /// Drops the holes, keeping the order; only the entries after the first hole move (and
    /// nothing happens without holes), so a few late removals cost little.
    void compact() {
        if (holes_ == 0) return;
        std::size_t kept = 0;
        std::size_t firstMoved = items_.size();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == nullptr) {
                firstMoved = std::min(firstMoved, i);
                continue;
            }
            items_[kept++] = items_[i];
        }
        items_.resize(kept);
        holes_ = 0;
        reindexFrom(firstMoved);
    }
    /// Positions, holes included: `at(i)` may be nullptr.
    std::size_t slots() const { return items_.size(); }
    T* at(std::size_t position) const { return items_[position]; }
    /// The entries in order, without holes.
    std::vector<T*> items() const {
        std::vector<T*> out;
        out.reserve(items_.size() - holes_);
        for (T* item : items_) {
            if (item != nullptr) out.push_back(item);
        }
        return out;
    }
    /// The number of entries (holes not counted).
    std::size_t size() const { return items_.size() - holes_; }
    /// Iteration over the positions, holes included (each may be nullptr).
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    void reindexFrom(std::size_t first) {
        for (std::size_t i = first; i < items_.size(); ++i) items_[i]->*Slot = i;
    }

    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

}  // namespace qf

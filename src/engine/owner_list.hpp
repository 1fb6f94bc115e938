#pragma once
// The owner of every object of one kind, in no order: adding one and destroying one take
// constant time, so that building and destroying a scene stay linear in its size.
#include <cstddef>
#include <memory>
#include <vector>

namespace qf {

/// Owns its items. Each item keeps its position in its member `Slot`; destroying one moves
/// the last item into its place.
template <class T, std::size_t T::*Slot>
class OwnerList {
public:
    /// Takes `item` over and returns it.
    T* add(std::unique_ptr<T> item) {
        T* raw = item.get();
        raw->*Slot = items_.size();
        items_.push_back(std::move(item));
        return raw;
    }
    /// Destroys `item`, which this list owns.
    void destroy(T* item) {
        const std::size_t at = item->*Slot;
        std::unique_ptr<T> leaving = std::move(items_[at]);
        if (at + 1 != items_.size()) {
            items_[at] = std::move(items_.back());
            items_[at].get()->*Slot = at;
        }
        items_.pop_back();
        leaving.reset();  // after the list is whole again: a destructor may reach the runtime
    }
    /// The number of items.
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace qf

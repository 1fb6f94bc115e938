// The handle table: slots with generations, so stale handles resolve to nothing.
#include <vector>

#include "platform/handle.hpp"

namespace qf::handles {
namespace {

struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

HandleId acquire(void* target) {
    Table& t = table();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].target = target;
    return {index, t.slots[index].generation};
}

void release(HandleId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& slot = t.slots[id.index];
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    ++slot.generation;  // every handle holding the old generation now reads empty
    t.freeSlots.push_back(id.index);
}

void* resolve(HandleId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace qf::handles

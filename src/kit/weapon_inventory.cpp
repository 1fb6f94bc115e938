// WeaponInventory: ordered weapon slots, counted from 0; only the weapon in hand is shown.
#include "platform/kit_events.hpp"
#include "platform/log.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/weapon_inventory.hpp"

namespace qf {
namespace {
bool ownedAt(const std::vector<Ref<FpsWeapon>>& slots, int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
    const FpsWeapon* weapon = slots[static_cast<std::size_t>(slot)].get();
    return weapon != nullptr && weapon->owned;
}
}  // namespace

void WeaponInventory::switchTo(int slot) {
    if (!ownedAt(slots, slot)) return;  // an empty or foreign slot keeps the weapon in hand
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (FpsWeapon* weapon = slots[s].get()) weapon->gameObject().setActive(static_cast<int>(s) == slot);
    }
    current = slot;
}

void WeaponInventory::OnNextWeapon() {
    const int count = static_cast<int>(slots.size());
    for (int step = 1; step <= count; ++step) {
        const int slot = ((current < 0 ? -1 : current) + step) % count;
        if (ownedAt(slots, slot)) {
            switchTo(slot);
            return;
        }
    }
}

FpsWeapon* WeaponInventory::currentWeapon() const {
    if (current < 0 || current >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(current)].get();
}

void WeaponInventory::start() {
    // The game may choose the owned weapons and the first slot before anything is shown.
    world().kitEvents().inventoryStarting.raise(*this);
    // A first slot that is not owned gives way to the first owned slot.
    int first = ownedAt(slots, firstWeapon) ? firstWeapon : -1;
    for (int s = 0; first < 0 && s < static_cast<int>(slots.size()); ++s) {
        if (ownedAt(slots, s)) first = s;
    }
    if (first < 0) {
        log::warning("{}: WeaponInventory has no owned weapon; every slot hidden", gameObject().path());
        for (const auto& slot : slots) {
            if (FpsWeapon* weapon = slot.get()) weapon->gameObject().hide();
        }
        current = -1;
        return;
    }
    switchTo(first);
}

void WeaponInventory::reflect(TypeBuilder<WeaponInventory>& t) {
    t.field("slots", &WeaponInventory::slots)
        .field("firstWeapon", &WeaponInventory::firstWeapon)
        .field("current", &WeaponInventory::current)
        .op("OnNextWeapon", &WeaponInventory::OnNextWeapon)
        .op("switchTo", &WeaponInventory::switchTo);
}

}  // namespace qf

/*
 * Turns the equipped flags of the weapon catalogue into owned, armed inventory slots. awake()
 * subscribes to the inventory's start event; the handler reads the catalogue and hands it to
 * arm(), which keeps it, works out the two slot numbers and writes the matching weapons. Slot
 * numbers and list indexes differ by the first-slot constants, so both directions of that
 * conversion must change together.
 */
#include "level/inventory_loadout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/kit_events.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "state/catalogue_sources.hpp"

namespace qf {
namespace {

// 1-based position past `first` of the last equipped entry, or 0 when none is.
int lastEquippedSlot(const std::vector<Weapons>& entries, int first) {
    // The loop runs to the end so that a later equipped entry overrides an earlier one: with first
    // 4 and entries 0 and 2 equipped, the result is 6.
    int slot = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].equiped) slot = first + static_cast<int>(i);
    }
    return slot;
}

}  // namespace

LoadoutSlots equippedSlots(const WeaponsType& catalogue) {
    return {lastEquippedSlot(catalogue.rifleWeapons, kFirstRifleSlot),
            lastEquippedSlot(catalogue.shotWeapons, kFirstShotSlot)};
}

int slotDamage(float damage) {
    // Tested first because comparisons with NaN are false: it would pass the range check below and
    // reach the cast, which is undefined for it.
    if (std::isnan(damage)) {
        log::warning("weapon catalogue: a damage that is not a number arms its weapon with 0");
        return 0;
    }
    // Compared as doubles: the int limits are not all floats.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Drops the fraction toward zero, so 49.9 gives 49 and -0.9 gives 0; an infinity stays
    // infinite and is caught by the range check.
    const double truncated = std::trunc(static_cast<double>(damage));
    if (truncated < kMin || truncated > kMax) {
        log::warning("weapon catalogue: damage {} is beyond the int range; the nearest int is used", damage);
        return truncated < kMin ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

void InventoryLoadout::awake() {
    inventoryStarting_ = world().kitEvents().inventoryStarting.connect(*this, [this](WeaponInventory& inventory) {
        // Every inventory of the world starts through the one event: arm only our own.
        if (&inventory.gameObject() == &gameObject()) loadAndArm(inventory);
    });
}

bool InventoryLoadout::loadAndArm(WeaponInventory& inventory) {
    // Read before anything is written, so a failure leaves the inventory untouched.
    std::optional<WeaponAbstract> catalogue = readCatalogueForLevel(world());
    if (!catalogue) {
        log::warning("{}: InventoryLoadout: the weapon catalogue could not be read; the kit's weapons stand",
                     gameObject().path());
        return false;
    }
    arm(inventory, std::move(*catalogue));
    return true;
}

void InventoryLoadout::arm(WeaponInventory& inventory, WeaponAbstract catalogue) {
    // Stored first: `lists` below refers to the member, as the parameter has been moved from.
    weapons_ = std::move(catalogue);
    const WeaponsType& lists = weapons_.weapons;
    const LoadoutSlots slots = equippedSlots(lists);
    primaryWeapon = slots.primaryWeapon;
    secondaryWeapon = slots.secondaryWeapon;
    const int slotCount = static_cast<int>(inventory.slots.size());
    for (int s = 0; s < slotCount; ++s) {
        // A slot number of 0 means nothing is equipped there, never slot 0 itself.
        if (primaryWeapon >= kFirstRifleSlot && s == primaryWeapon) {
            armSlot(inventory, s, lists.rifleWeapons[static_cast<std::size_t>(s - kFirstRifleSlot)]);
        } else if (secondaryWeapon >= kFirstShotSlot && s == secondaryWeapon) {
            armSlot(inventory, s, lists.shotWeapons[static_cast<std::size_t>(s - kFirstShotSlot)]);
        }
    }
    // The max keeps 0, meaning nothing equipped, from being reported when the inventory has no
    // slots at all.
    if (primaryWeapon >= std::max(slotCount, 1) || secondaryWeapon >= std::max(slotCount, 1)) {
        log::warning("{}: InventoryLoadout: equipped slots {} and {} but the inventory has {} slots",
                     gameObject().path(), primaryWeapon, secondaryWeapon, slotCount);
    }
    // Stays 0 when no rifle is equipped, even if a shot weapon is, so slot 0 comes first then.
    inventory.firstWeapon = primaryWeapon;
}

void InventoryLoadout::armSlot(WeaponInventory& inventory, int slot, const Weapons& entry) {
    FpsWeapon* weapon = inventory.slots[static_cast<std::size_t>(slot)].get();
    if (weapon == nullptr) {
        log::warning("{}: InventoryLoadout: weapon slot {} is empty; \"{}\" is not armed", gameObject().path(), slot,
                     entry.Name.value_or("?"));
        return;
    }
    // Only ownership and damage are set; weapons in other slots keep what they had.
    weapon->owned = true;
    weapon->damage = slotDamage(entry.damage);
}

void InventoryLoadout::reflect(TypeBuilder<InventoryLoadout>& t) {
    t.field("primaryWeapon", &InventoryLoadout::primaryWeapon).field("secondaryWeapon", &InventoryLoadout::secondaryWeapon);
}


}  // namespace qf

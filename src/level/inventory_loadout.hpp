#pragma once
// The loadout from the weapon catalogue. When the weapon inventory on this component's
// object starts (the kit's inventoryStarting event), it loads the catalogue and arms the
// slots of the last equipped rifle and the last equipped shot weapon: owned, with the
// catalogue's damage. Without this component on the inventory's object the kit's own
// choice of weapons stands.
//
// Slot layout (slot numbers count from 0, as the kit's do): slot 0 is the kit's own weapon,
// slot 1 + i holds rifle entry i, slot 4 + i holds shot-weapon entry i.
#include "platform/component.hpp"
#include "platform/event_channel.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/weapon_inventory.hpp"
#include "state/weapon_records.hpp"

namespace qf {

/// The slots the catalogue's equipped entries give; 0 where nothing is equipped.
struct LoadoutSlots {
    int primaryWeapon = 0;    ///< 1 + index of the last equipped rifle entry
    int secondaryWeapon = 0;  ///< 4 + index of the last equipped shot-weapon entry
};

/// Slot of rifle entry 0; the kit's own weapon sits before it in slot 0.
inline constexpr int kFirstRifleSlot = 1;
/// Slot of shot-weapon entry 0.
inline constexpr int kFirstShotSlot = 4;

/// The equipped slots of a catalogue (when several entries are equipped the last one wins).
LoadoutSlots equippedSlots(const WeaponsType& catalogue);
/// A catalogue damage as a slot's integer damage: truncated toward zero; a value that is
/// not a number gives 0 and one beyond the int range the nearest int (both logged).
int slotDamage(float damage);

class InventoryLoadout : public Component {
public:
    int primaryWeapon = 0;    ///< slot of the equipped rifle; 0 = none equipped
    int secondaryWeapon = 0;  ///< slot of the equipped shot weapon; 0 = none equipped

    /// Listens for the start of the inventory on this object.
    void awake() override;
    /// The catalogue the last arming used (empty lists before it).
    const WeaponAbstract& weapons() const { return weapons_; }

    /// Loads the level's catalogue and arms `inventory`; false (logged) when the catalogue
    /// cannot be read, leaving the inventory as the kit set it.
    bool loadAndArm(WeaponInventory& inventory);
    /// Keeps `catalogue`, chooses the slots, marks them owned with the catalogue's damage
    /// and makes the rifle's slot the first weapon.
    void arm(WeaponInventory& inventory, WeaponAbstract catalogue);

    static void reflect(TypeBuilder<InventoryLoadout>& t);

private:
    void armSlot(WeaponInventory& inventory, int slot, const Weapons& entry);
    WeaponAbstract weapons_;
    Connection inventoryStarting_;
};

}  // namespace qf

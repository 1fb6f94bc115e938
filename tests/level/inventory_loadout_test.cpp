// The loadout from the weapon catalogue: at the inventory's start the last equipped rifle
// and shot weapon of the catalogue file choose the owned slots, their damage and the first
// weapon. Slots: 0 is the kit's own weapon, 1..3 the rifles, 4..6 the shot weapons.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scratch_dir.hpp"
#include "level/hook_scene.hpp"
#include "level/inventory_loadout.hpp"
#include "platform/settings_store.hpp"
#include "state/catalogue_sources.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Checks how the equipped entries of a weapon catalogue turn into owned slots, slot damage and the
// weapon in hand. The main test writes a catalogue file into a scratch directory, stores that
// directory's path, and runs one frame in which the loadout and the inventory start. A second test
// leaves out the loadout or the catalogue and expects the scene's own values to stand. The
// conversion of damage to an int is tested alone, with values no ordinary catalogue would hold.
constexpr int kSlots = 7;

Weapons entry(bool equipped, float damage) {
    Weapons w;
    w.Name = "W";
    w.equiped = equipped;
    w.damage = damage;
    return w;
}

/// Three rifles and three shot weapons; `rifle` and `shot` (1-based, 0 = none) are equipped.
WeaponAbstract catalogue(int rifle, int shot, float rifleDamage = 30.0f) {
    WeaponAbstract c;
    // Damage differs from entry to entry, by default 31, 32, 33 for the rifles and 51, 52, 53 for
    // the shot weapons, so a slot's damage shows which entry it was armed from.
    for (int i = 1; i <= 3; ++i) c.weapons.rifleWeapons.push_back(entry(i == rifle, rifleDamage + static_cast<float>(i)));
    for (int i = 1; i <= 3; ++i) c.weapons.shotWeapons.push_back(entry(i == shot, 50.0f + static_cast<float>(i)));
    return c;
}

/// A player's inventory of seven slots; only the kit's own weapon (slot 0) is owned in
/// scene data, every slot deals 10.
struct InventoryScene {
    explicit InventoryScene(bool withLoadout) {
        GameObject* object = world.object("Inventory");
        for (int s = 0; s < kSlots; ++s) {
            auto* weapon = world.object("Slot " + std::to_string(s), object)->addComponent<FpsWeapon>();
            weapon->owned = s == 0;
            // No catalogue entry built here deals 10, so a slot still at 10 was not armed from the
            // file.
            weapon->damage = 10;
            weapons.push_back(weapon);
        }
        if (withLoadout) loadout = object->addComponent<InventoryLoadout>();
        inventory = object->addComponent<WeaponInventory>();  // after the loadout: order does not matter
        // The slots are filled before any frame runs, so the inventory's start already finds all
        // seven.
        for (FpsWeapon* weapon : weapons) inventory->slots.emplace_back(weapon);
    }
    // Slot numbers come out in ascending order, so the result can be compared directly with a
    // written list such as {0, 2, 4}.
    std::vector<int> owned() const {
        std::vector<int> out;
        for (int s = 0; s < kSlots; ++s) {
            if (weapons[static_cast<std::size_t>(s)]->owned) out.push_back(s);
        }
        return out;
    }

    testing::KitWorld world;
    std::vector<FpsWeapon*> weapons;
    InventoryLoadout* loadout = nullptr;
    WeaponInventory* inventory = nullptr;
};

using InventoryLoadoutTest = testing::HookTest;

TEST_F(InventoryLoadoutTest, TheCatalogueFileChoosesTheOwnedSlotsTheirDamageAndTheFirstWeapon) {
    struct Case {
        const char* reason;
        WeaponAbstract file;
        int primary, secondary;
        std::vector<int> owned;
        int inHand;
        int primaryDamage;  // damage of the primary's slot (if any)
    };
    WeaponAbstract twoEquippedRifles = catalogue(1, 2);
    // Index 2 is the third rifle, so rifles 1 and 3 are now both equipped and slot 3, with damage
    // 33, is expected.
    twoEquippedRifles.weapons.rifleWeapons[2].equiped = true;
    // Rifle i belongs to slot i and shot weapon j to slot 3 + j, so rifle 2 with shot weapon 1
    // gives slots 2 and 4. Slot 0 stays owned in each case, whatever is equipped.
    const Case cases[] = {
        {"rifle 2 and shot weapon 1 equipped", catalogue(2, 1), 2, 4, {0, 2, 4}, 2, 32},
        {"a rifle's damage 37.9 is truncated to 37", catalogue(1, 1, 36.9f), 1, 4, {0, 1, 4}, 1, 37},
        {"no rifle equipped: primary 0, the player starts with the kit's own slot 0", catalogue(0, 3), 0, 6, {0, 6}, 0,
         10},
        {"two rifles equipped: the last in the list wins", twoEquippedRifles, 3, 5, {0, 3, 5}, 3, 33},
    };
    for (const Case& c : cases) {
        // Declared before the scene, so the directory object outlives the world that reads from
        // it.
        test::ScratchDir dir;
        // An assertion, not an expectation: without the file the kit's own choice would stand, and
        // the checks below would fail for a misleading reason.
        ASSERT_TRUE(writeCatalogueFile(dir / kCatalogueFileName, c.file));
        InventoryScene s(true);
        // The path must be stored before the first frame, because the catalogue is looked up when
        // the loadout starts.
        s.world.store.setString(keys::kPersistent, dir.path().string());
        s.world.frames(1);
        EXPECT_EQ(s.loadout->primaryWeapon, c.primary) << c.reason;
        EXPECT_EQ(s.loadout->secondaryWeapon, c.secondary) << c.reason;
        EXPECT_EQ(s.owned(), c.owned) << c.reason;
        EXPECT_EQ(s.inventory->firstWeapon, c.primary) << c.reason;
        EXPECT_EQ(s.inventory->current, c.inHand) << c.reason;
        EXPECT_EQ(s.weapons[static_cast<std::size_t>(c.primary)]->damage, c.primaryDamage) << c.reason;
        // Slots 4 to 6 carry 51 to 53, so secondary slot 5 must deal 5 - 4 + 51 = 52.
        EXPECT_EQ(s.weapons[static_cast<std::size_t>(c.secondary)]->damage, c.secondary - 4 + 51) << c.reason;
        EXPECT_EQ(s.loadout->weapons(), c.file) << c.reason;
    }
}

TEST_F(InventoryLoadoutTest, WithoutALoadoutOrACatalogueTheKitsOwnChoiceStands) {
    struct Case {
        const char* reason;
        bool withLoadout;
    };
    const Case cases[] = {
        {"no InventoryLoadout on the inventory's object", false},
        {"no catalogue anywhere (no file, no built-in text)", true},
    };
    for (const Case& c : cases) {
        InventoryScene s(c.withLoadout);
        s.world.frames(1);
        EXPECT_EQ(s.owned(), std::vector<int>{0}) << c.reason;
        EXPECT_EQ(s.inventory->current, 0) << c.reason;
        EXPECT_EQ(s.weapons[0]->damage, 10) << c.reason;
    }
}

// In C++, converting a float to an int is undefined when the value does not fit or is not a
// number, so those inputs need an answer of their own before the cast. Cutting toward zero makes
// -2.5 into -2, where rounding down would give -3.
TEST(LoadoutDamage, CatalogueDamageBecomesAnIntTowardZero) {
    struct Case {
        const char* reason;
        float damage;
        int slot;
    };
    const Case cases[] = {
        {"a fraction is cut off", 37.9f, 37},
        {"toward zero, also below it", -2.5f, -2},
        {"not a number arms with nothing", std::numeric_limits<float>::quiet_NaN(), 0},
        {"beyond the int range: the largest int", 1e20f, std::numeric_limits<int>::max()},
        {"infinity below: the smallest int", -std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(slotDamage(c.damage), c.slot) << c.reason;
}

}  // namespace
}  // namespace qf

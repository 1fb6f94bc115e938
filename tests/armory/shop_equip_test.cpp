// Equipping in the shop, and the buttons the shop redraws from the stored keys. A rifle
// looks at "PrimaryWeapon", a sniper at "SecondaryWeapon"; a sniper found in the slot looked
// at sends the weapon to "SecondaryWeapon", anything else to "PrimaryWeapon". So the first
// sniper equipped after a rifle replaces it, and from then on each kind keeps its own slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shop_scene.hpp"

namespace qf {
namespace {

using testing::kClick;
using testing::ShopScene;

using EquipOp = void (WeaponController::*)();

/// Weapons shown as equipped (their equipped state shown, their equip button hidden).
std::vector<int> shownEquipped(const ShopScene& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < 5; ++i) {
        if (s.shown(s.shop->rifleEquiped, i) && !s.shown(s.shop->rifleEquip, i)) out.push_back(static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (s.shown(s.shop->sniperEquiped, i) && !s.shown(s.shop->sniperEquip, i))
            out.push_back(static_cast<int>(i) + 6);
    }
    return out;
}

TEST(ShopEquipTest, FromAFreshInstallTheSlotsFillByWhatTheyHold) {
    struct Step {
        const char* reason;
        EquipOp op;
        int primary, secondary;
        int primaryNum;  // the slot value the equip read
    };
    const Step steps[] = {
        {"rifle 1 into the empty primary slot", &WeaponController::OnEquipRifle1, 1, 0, 0},
        {"sniper 1 reads the empty secondary slot, so it replaces the rifle in the primary",
         &WeaponController::OnEquipSniper1, 6, 0, 0},
        {"rifle 1 again: the primary holds a sniper, so it goes to the secondary", &WeaponController::OnEquipRifle1, 6,
         1, 6},
        {"sniper 1 again reads a rifle in the secondary and rewrites the primary", &WeaponController::OnEquipSniper1, 6,
         1, 1},
        {"rifle 2 replaces the rifle in the secondary", &WeaponController::OnEquipRifle2, 6, 2, 6},
        {"sniper 2 replaces the sniper in the primary", &WeaponController::OnEquipSniper2, 7, 2, 2},
        {"rifle 5 replaces the rifle in the secondary", &WeaponController::OnEquipRifle5, 7, 5, 7},
        {"sniper 1 reads rifle 5 (the last rifle, not a sniper) and keeps to the primary",
         &WeaponController::OnEquipSniper1, 6, 5, 5},
    };
    ShopScene s;
    s.world.store.setInt("rifle2", 1);
    s.world.store.setInt("sniper2", 1);
    s.world.store.setInt("rifle5", 1);
    s.frames(1);
    EXPECT_EQ(shownEquipped(s), std::vector<int>{}) << "a fresh install has both slots empty";
    for (const Step& step : steps) {
        (s.shop->*step.op)();
        EXPECT_EQ(s.world.store.getInt("PrimaryWeapon"), step.primary) << step.reason;
        EXPECT_EQ(s.world.store.getInt("SecondaryWeapon"), step.secondary) << step.reason;
        EXPECT_EQ(s.shop->primaryNum, step.primaryNum) << step.reason;
        s.frames(1);
        std::vector<int> expected = {step.primary, step.secondary};
        std::erase(expected, 0);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownEquipped(s), expected) << step.reason << ": the refresh shows exactly the two slots";
    }
    EXPECT_EQ(s.played(), std::vector<std::string>(std::size(steps), kClick));
}

TEST(ShopEquipTest, EquippingMarksTheChosenWeaponAloneAmongTheOwnedOfItsKind) {
    ShopScene s;
    s.world.store.setInt("rifle3", 1);
    s.world.store.setInt("PrimaryWeapon", 1);
    s.frames(1);
    s.shop->OnEquipRifle3();
    // Before any refresh: rifle 3 equipped, rifle 1 (always owned) back to its equip button,
    // the unowned rifles 2, 4 and 5 left as they were, the snipers untouched.
    EXPECT_TRUE(s.shown(s.shop->rifleEquiped, 2));
    EXPECT_FALSE(s.shown(s.shop->rifleEquip, 2));
    EXPECT_TRUE(s.shown(s.shop->rifleEquip, 0));
    EXPECT_FALSE(s.shown(s.shop->rifleEquiped, 0));
    for (std::size_t unowned : {1u, 3u, 4u}) {
        EXPECT_FALSE(s.shown(s.shop->rifleEquip, unowned)) << "rifle " << unowned + 1;
        EXPECT_FALSE(s.shown(s.shop->rifleEquiped, unowned)) << "rifle " << unowned + 1;
    }
    EXPECT_TRUE(s.shown(s.shop->sniperEquip, 0));
    EXPECT_EQ(s.world.store.getInt("PrimaryWeapon"), 3);
}

TEST(ShopEquipTest, TheRefreshDrawsOwnedWeaponsFromTheKeysAndLeavesTheOthers) {
    struct Case {
        const char* reason;
        std::vector<std::pair<const char*, int>> stored;  // ownership keys and their values
        int primary, secondary;
        std::vector<int> equipped;
        std::vector<std::size_t> rifleBuyHidden;  // entries of weapons 2..5
    };
    const Case cases[] = {
        {"fresh install: nothing equipped, every buy button stays", {}, 0, 0, {}, {}},
        {"owned rifles 2 and 4 lose their buy buttons", {{"rifle2", 1}, {"rifle4", 1}}, 0, 0, {}, {0, 2}},
        {"an equipped weapon shows in either slot", {{"rifle5", 1}, {"sniper3", 1}}, 8, 5, {5, 8}, {3}},
        {"ownership counts only for exactly 1", {{"rifle2", 2}, {"rifle3", -1}}, 2, 0, {}, {}},
        {"an odd slot value equips nothing", {}, 42, -1, {}, {}},
        {"a slot holding a weapon not owned shows nothing for it", {}, 3, 6, {6}, {}},
    };
    for (const Case& c : cases) {
        ShopScene s;
        for (const auto& [key, value] : c.stored) s.world.store.setInt(key, value);
        s.world.store.setInt("PrimaryWeapon", c.primary);
        s.world.store.setInt("SecondaryWeapon", c.secondary);
        s.frames(1);
        EXPECT_EQ(shownEquipped(s), c.equipped) << c.reason;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool hidden =
                std::find(c.rifleBuyHidden.begin(), c.rifleBuyHidden.end(), i) != c.rifleBuyHidden.end();
            EXPECT_EQ(s.shown(s.shop->rifleBuy, i), !hidden) << c.reason << ": buy of rifle " << i + 2;
            EXPECT_EQ(s.shown(s.shop->rifleUpgrade, i), hidden) << c.reason << ": upgrade of rifle " << i + 2;
        }
    }
}

}  // namespace
}  // namespace qf

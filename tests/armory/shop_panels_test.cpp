// The shop's panels and ways in and out: the three tabs, the upgrade screen opened on a
// weapon through "Rifle", the currency panels, the way back to the mission briefing or the
// main menu, and the click that every button plays first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop_scene.hpp"

namespace qf {
namespace {

using testing::kBonus;
using testing::kClick;
using testing::ShopScene;

using ShopOp = void (WeaponController::*)();

// The cases share one scene and build on each other. The scene starts on the rifle tab, so
// packages goes first and rifles last: every press has to hide what was showing before it. With
// the rifle case first, a handler that did nothing would pass.
TEST(ShopPanelsTest, EachTabShowsItsContentAndHighlightAlone) {
    struct Case {
        const char* reason;
        ShopOp op;
        std::vector<bool> shown;  // rifles, rifles2, snipers, sniper2, packages, packages2
    };
    const Case cases[] = {
        {"packages tab", &WeaponController::OnPackages, {false, false, false, false, true, true}},
        {"sniper tab", &WeaponController::OnSniper, {false, false, true, true, false, false}},
        {"rifle tab", &WeaponController::OnRifle, {true, true, false, false, false, false}},
    };
    ShopScene s;
    // One frame lets the controller start before its handlers are called directly.
    s.frames(1);
    for (const Case& c : cases) {
        (s.shop->*c.op)();
        const WeaponController& w = *s.shop;
        // The order has to match Case::shown, because the two vectors are compared position by
        // position. Comparing all six at once also catches a tab that opened without closing the
        // previous one.
        const std::vector<bool> now = {s.shown(w.rifles),  s.shown(w.rifles2),  s.shown(w.snipers),
                                       s.shown(w.sniper2), s.shown(w.packages), s.shown(w.packages2)};
        EXPECT_EQ(now, c.shown) << c.reason;
    }
}

TEST(ShopPanelsTest, UpgradeButtonsOpenTheUpgradeScreenOnTheirWeapon) {
    struct Case {
        ShopOp op;
        int weapon;
    };
    const Case cases[] = {
        {&WeaponController::Rifle1Upgrade, 1},  {&WeaponController::Rifle2Upgrade, 2},
        {&WeaponController::Rifle3Upgrade, 3},  {&WeaponController::Rifle4Upgrade, 4},
        {&WeaponController::Rifle5Upgrade, 5},  {&WeaponController::Sniper1Upgrade, 6},
        {&WeaponController::Sniper2Upgrade, 7}, {&WeaponController::Sniper3Upgrade, 8},
        {&WeaponController::Sniper4Upgrade, 9}, {&WeaponController::Sniper5Upgrade, 10},
    };
    for (const Case& c : cases) {
        // A new scene per weapon, so neither the stored number nor an open panel can carry over
        // from the case before.
        ShopScene s;
        s.frames(1);
        (s.shop->*c.op)();
        // One key serves both lists: rifles store 1 to 5 and snipers 6 to 10, so Sniper3Upgrade
        // stores 8 under "Rifle".
        EXPECT_EQ(s.world.store.getInt("Rifle"), c.weapon);
        EXPECT_TRUE(s.shown(s.shop->RupgradePanel)) << "weapon " << c.weapon;
        EXPECT_FALSE(s.shown(s.shop->weaponBuyPanel)) << "weapon " << c.weapon;

        s.shop->OnBackUpgrade();  // bound on the upgrade screen, while the shop is hidden
        EXPECT_TRUE(s.shown(s.shop->weaponBuyPanel)) << "weapon " << c.weapon;
        // In ShopScene, weaponUpgrade and RupgradePanel refer to the same object, so this checks
        // that the panel opened above is closed again.
        EXPECT_FALSE(s.shown(s.shop->weaponUpgrade)) << "weapon " << c.weapon;
    }
}

TEST(ShopPanelsTest, CurrencyButtonsOpenTheirPanels) {
    struct Case {
        ShopOp op;
        // A pointer to member can name the panel before any scene exists; it is resolved against
        // each case's own shop below.
        Ref<GameObject> WeaponController::*panel;
    };
    const Case cases[] = {
        {&WeaponController::OnCashBuy, &WeaponController::cashPanel},
        {&WeaponController::OnGoldBuy, &WeaponController::goldPanel},
        {&WeaponController::OnEnergy, &WeaponController::energyPanel},
    };
    for (const Case& c : cases) {
        ShopScene s;
        s.frames(1);
        (s.shop->*c.op)();
        for (auto panel :
             {&WeaponController::cashPanel, &WeaponController::goldPanel, &WeaponController::energyPanel}) {
            // Member pointers compare equal only for the case's own panel, so one check covers
            // both outcomes: for OnGoldBuy the gold panel must be shown, cash and energy hidden.
            EXPECT_EQ(s.shown(s.shop->*panel), panel == c.panel);
        }
    }
}

TEST(ShopPanelsTest, LeavingReturnsToTheBriefingOnlyWhenItOpenedTheShop) {
    struct Case {
        const char* reason;
        int weaponStore;
        bool toBriefing;
        int clicks;
    };
    const Case cases[] = {
        {"opened from the mission briefing: back there, the flag cleared", 1, true, 1},
        {"opened from the main menu: back to its three panels, clicking twice", 0, false, 2},
        {"a flag other than exactly 1 counts as the main menu", 2, false, 2},
    };
    for (const Case& c : cases) {
        ShopScene s;
        // Set before the first frame, so the flag is in place whether the controller reads it at
        // its start or on leaving.
        s.world.store.setInt("WeaponStore", c.weaponStore);
        s.frames(1);
        s.shop->OnBackBuy();
        EXPECT_FALSE(s.shown(s.shop->weaponBuyPanel)) << c.reason;
        EXPECT_EQ(s.shown(s.shop->missionSelection), c.toBriefing) << c.reason;
        for (auto panel : {&WeaponController::main1, &WeaponController::main2, &WeaponController::mainS}) {
            // The main menu's panels are the exact opposite of the briefing: with the flag at 1
            // all three stay hidden, with 0 or 2 all three show.
            EXPECT_EQ(s.shown(s.shop->*panel), !c.toBriefing) << c.reason;
        }
        // Only a flag of 1 is used up. A 2 has to still read 2 afterwards, so leaving to the main
        // menu must not write the key.
        EXPECT_EQ(s.world.store.getInt("WeaponStore"), c.toBriefing ? 0 : c.weaponStore) << c.reason;
        // The count-and-value constructor makes c.clicks copies of "click", so an extra sound
        // fails as surely as a missing one.
        EXPECT_EQ(s.played(), std::vector<std::string>(static_cast<std::size_t>(c.clicks), kClick)) << c.reason;
    }
}

TEST(ShopPanelsTest, EveryButtonIsBoundByItsNameAndClicksFirst) {
    const char* const buttons[] = {
        "OnRifle",        "OnSniper",       "OnPackages",     "Rifle2Buy",      "Rifle3Buy",      "Rifle4Buy",
        "Rifle5Buy",      "Sniper2Buy",     "Sniper3Buy",     "Sniper4Buy",     "Sniper5Buy",     "Rifle1Upgrade",
        "Rifle2Upgrade",  "Rifle3Upgrade",  "Rifle4Upgrade",  "Rifle5Upgrade",  "Sniper1Upgrade", "Sniper2Upgrade",
        "Sniper3Upgrade", "Sniper4Upgrade", "Sniper5Upgrade", "OnEquipRifle1",  "OnEquipRifle2",  "OnEquipRifle3",
        "OnEquipRifle4",  "OnEquipRifle5",  "OnEquipSniper1", "OnEquipSniper2", "OnEquipSniper3", "OnEquipSniper4",
        "OnEquipSniper5", "FresherPackage", "LuxuryPackage",  "OnCashBuy",      "OnGoldBuy",      "OnEnergy",
        "OnBackBuy",      "OnBackUpgrade",
    };
    for (const char* name : buttons) {
        ShopScene s;
        s.world.store.setInt("cash", 100000);  // purchases succeed, so the bonus must come after the click
        s.world.store.setInt("gold", 100000);
        s.frames(1);
        // The lookup goes by registered name, unlike the direct member calls in the other tests,
        // so it fails when an operation is renamed or not registered. The assertion has to stop
        // the test here because op is dereferenced next.
        const OperationInfo* op = s.shop->type().operation(name);
        ASSERT_NE(op, nullptr) << name;
        EXPECT_EQ(op->arg, ArgKind::None) << name;
        op->invoke(*s.shop, {});
        // Calling front() on an empty vector is undefined, so silence must end the test first.
        ASSERT_FALSE(s.played().empty()) << name;
        // Only the first sound is fixed for all buttons: a purchase adds the bonus after it, and
        // OnBackBuy without the flag clicks twice.
        EXPECT_EQ(s.played().front(), kClick) << name;
    }
    ShopScene s;
    s.frames(1);
    s.shop->type().operation("BigCollection")->invoke(*s.shop, {});
    EXPECT_EQ(s.played(), std::vector<std::string>{kBonus}) << "collecting a reward plays the bonus instead";
}

TEST(ShopPanelsTest, WithoutACameraTheButtonsStaySilentAndStillWork) {
    ShopScene s;
    // Hidden before the first frame, so the tag lookup finds no camera at any point in this test.
    s.world.runtime.find("/Main Camera")->hide();
    s.world.store.setInt("cash", 1500);
    // Capturing starts before the frame, so the warning counts whether it is logged at the start
    // or at the press.
    testing::LogCapture log;
    s.frames(1);
    s.shop->Rifle2Buy();
    EXPECT_TRUE(log.has(LogLevel::Warning, "no object tagged \"MainCamera\""));
    EXPECT_TRUE(s.played().empty());
    // The 1500 cash is exactly the weapon's price; ownership proves the missing sound did not cut
    // the purchase short.
    EXPECT_EQ(s.world.store.getInt("rifle2"), 1);
}

}  // namespace
}  // namespace qf

// The shop's two packages: their price in gold, what they grant, the reward popup, and the
// rule that a package never lowers a stat level the player already has (it raises each stat
// of its two weapons to at least the starting level and keeps anything bought above it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop_scene.hpp"

namespace qf {
namespace {

using testing::kBonus;
using testing::kClick;
using testing::ShopScene;
using testing::StoreDiff;

using PackageOp = void (WeaponController::*)();

// One package as the tests see it: the member function that sells it, the keys it sets, and the
// prefixes that the stat suffixes are added to, so "R2" with "D" gives the key "R2D". Both
// packages can then run through the same checks.
struct Package {
    const char* name;
    PackageOp op;
    int price;
    int grant;  // grenades and health kits each
    const char* rifleKey;
    const char* sniperKey;
    const char* riflePrefix;
    const char* sniperPrefix;
    bool fresher;  // which popup variant
};

// The number in the ownership keys and the stat prefixes has to agree within a row: weapon 2 of
// each kind here, weapon 5 of each kind in the row below.
const Package kFresher = {"Fresher", &WeaponController::FresherPackage, 120, 10, "rifle2", "sniper2", "R2", "S2", true};
const Package kLuxury = {"Luxury", &WeaponController::LuxuryPackage, 300, 30, "rifle5", "sniper5", "R5", "S5", false};

TEST(ShopPackageTest, OneGoldShortOpensTheGoldPanelAndWritesNothing) {
    for (const Package& p : {kFresher, kLuxury}) {
        ShopScene s;
        // 119 gold for the first package and 299 for the second, the largest balance that must
        // still be refused.
        s.world.store.setInt("gold", p.price - 1);
        s.world.store.setInt("cash", 100000);  // packages are sold for gold only
        s.world.store.setInt("gernade", 2);
        s.frames(1);
        // Taken after the first frame, so keys written while the shop starts are not mistaken for
        // changes made by the package.
        const StoreDiff before = s.snapshot();

        (s.shop->*p.op)();

        EXPECT_EQ(s.changedSince(before), StoreDiff{}) << p.name;
        EXPECT_TRUE(s.shown(s.shop->goldPanel)) << p.name;
        EXPECT_FALSE(s.shown(s.shop->cashPanel)) << p.name;
        EXPECT_FALSE(s.shown(s.shop->rewardedPanel)) << p.name;
        EXPECT_EQ(s.played(), std::vector<std::string>{kClick}) << p.name;
    }
}

TEST(ShopPackageTest, ExactlyThePriceGrantsBothWeaponsAndTheConsumables) {
    for (const Package& p : {kFresher, kLuxury}) {
        ShopScene s;
        s.world.store.setInt("gold", p.price);
        s.world.store.setInt("gernade", 2);  // consumables are added to, not replaced
        s.world.store.setInt("health", 3);
        s.frames(1);
        const StoreDiff before = s.snapshot();

        (s.shop->*p.op)();

        const std::string r = p.riflePrefix;
        const std::string n = p.sniperPrefix;
        // The rifle's burst stays at its starting 0 (reads as not written); the sniper's is 1.
        const StoreDiff expected = {
            {"gold", "0"},
            {"gernade", std::to_string(2 + p.grant)},
            {"health", std::to_string(3 + p.grant)},
            {p.rifleKey, "1"},
            {p.sniperKey, "1"},
            {r + "D", "1"},
            {r + "Bu", "1"},
            {r + "R", "1"},
            {n + "D", "1"},
            {n + "B", "1"},
            {n + "Bu", "1"},
            {n + "R", "1"},
        };
        // The whole difference is compared, so a key too many fails just as a missing one does.
        // With a grant of 10 the stored 2 and 3 become 12 and 13, with 30 they become 32 and 33.
        EXPECT_EQ(s.changedSince(before), expected) << p.name;
        EXPECT_TRUE(s.shown(s.shop->rewardedPanel)) << p.name;
        EXPECT_EQ(s.shown(s.shop->fresher), p.fresher) << p.name;
        EXPECT_EQ(s.shown(s.shop->elite), !p.fresher) << p.name;
        EXPECT_FALSE(s.shown(s.shop->goldPanel)) << p.name;
        EXPECT_EQ(s.played(), std::vector<std::string>{kClick}) << p.name << ": no bonus sound until collected";
    }
}

TEST(ShopPackageTest, APackageNeverLowersALevelAlreadyBought) {
    struct Case {
        const char* reason;
        const Package* package;
        const char* key;
        // The level ends as the larger of what is stored and the starting level. A stored 4
        // against 1 stays 4, -2 against 1 becomes 1, and -1 against a starting 0 becomes 0.
        int before;
        int after;
    };
    const Case cases[] = {
        {"damage bought up to 4 stays 4 (not reset to the starting 1)", &kFresher, "R2D", 4, 4},
        {"a bought rifle burst stays 1 (not reset to the starting 0)", &kFresher, "R2B", 1, 1},
        {"bullets at the maximum stay 5", &kFresher, "R2Bu", 5, 5},
        {"a sniper's range bought to 3 stays 3", &kFresher, "S2R", 3, 3},
        {"a missing level is raised to the starting 1", &kFresher, "S2D", 0, 1},
        {"an odd negative level is raised to the starting 1", &kFresher, "R2R", -2, 1},
        {"an odd negative rifle burst is raised to the starting 0", &kLuxury, "R5B", -1, 0},
        {"Luxury: rifle damage bought to 5 stays 5", &kLuxury, "R5D", 5, 5},
        {"Luxury: sniper bullets bought to 2 stay 2", &kLuxury, "S5Bu", 2, 2},
        {"Luxury: a missing sniper burst is raised to 1", &kLuxury, "S5B", 0, 1},
    };
    for (const Case& c : cases) {
        ShopScene s;
        // Covers either price, leaving 880 or 700, so no row is refused for lack of gold.
        s.world.store.setInt("gold", 1000);
        s.world.store.setInt(c.key, c.before);
        s.frames(1);

        (s.shop->*c.package->op)();

        EXPECT_EQ(s.world.store.getInt(c.key), c.after) << c.reason;
        // Everything else the package gives is given as always.
        EXPECT_EQ(s.world.store.getInt(c.package->rifleKey), 1) << c.reason;
        EXPECT_EQ(s.world.store.getInt(c.package->sniperKey), 1) << c.reason;
        EXPECT_EQ(s.world.store.getInt("gernade"), c.package->grant) << c.reason;
        EXPECT_EQ(s.world.store.getInt("health"), c.package->grant) << c.reason;
        EXPECT_EQ(s.world.store.getInt("gold"), 1000 - c.package->price) << c.reason;
    }
}

TEST(ShopPackageTest, APackageAppliesInFullForWeaponsAlreadyOwned) {
    ShopScene s;
    // Exactly two packages at 120, so the final 0 proves that the second was charged in full
    // although both weapons were owned by then. The consumables add up the same way, 10 and 10 to
    // 20.
    s.world.store.setInt("gold", 240);
    s.frames(1);
    s.shop->FresherPackage();
    s.world.store.setInt("R2D", 3);  // upgraded after the first package
    s.shop->FresherPackage();
    EXPECT_EQ(s.world.store.getInt("gold"), 0);
    EXPECT_EQ(s.world.store.getInt("gernade"), 20);
    EXPECT_EQ(s.world.store.getInt("health"), 20);
    EXPECT_EQ(s.world.store.getInt("rifle2"), 1);
    EXPECT_EQ(s.world.store.getInt("R2D"), 3);
}

TEST(ShopPackageTest, TheShopButtonsFollowAPackageOnTheNextRefresh) {
    ShopScene s;
    s.world.store.setInt("gold", 300);
    s.frames(1);
    s.shop->LuxuryPackage();
    // The buy and upgrade lists begin at weapon 2 and the equip lists at weapon 1, so rifle 5 is
    // index 3 here and index 4 in the rifleEquip check below.
    EXPECT_TRUE(s.shown(s.shop->rifleBuy, 3)) << "a package leaves the buttons to the refresh";
    s.frames(1);
    EXPECT_FALSE(s.shown(s.shop->rifleBuy, 3));
    EXPECT_TRUE(s.shown(s.shop->rifleUpgrade, 3));
    EXPECT_TRUE(s.shown(s.shop->rifleEquip, 4));
    EXPECT_FALSE(s.shown(s.shop->sniperBuy, 3));
    EXPECT_TRUE(s.shown(s.shop->sniperUpgrade, 3));
    EXPECT_TRUE(s.shown(s.shop->sniperEquip, 4));
}

TEST(ShopPackageTest, CollectingPlaysTheBonusAndClosesThePopupOneSecondLater) {
    ShopScene s;  // 1/30 s frames
    s.world.store.setInt("gold", 120);
    s.frames(1);
    s.shop->FresherPackage();
    s.shop->BigCollection();
    EXPECT_EQ(s.played(), (std::vector<std::string>{kClick, kBonus})) << "collecting plays the bonus, not a click";
    EXPECT_TRUE(s.shown(s.shop->particles));
    // 28 frames of 1/30 s are about 0.93 s, just short of the second. The 4 frames further down
    // bring it to about 1.07 s, which leaves a small margin on both sides instead of testing the
    // exact frame.
    s.frames(28);
    EXPECT_TRUE(s.shown(s.shop->rewardedPanel)) << "still open before 1 s";
    s.frames(4);
    EXPECT_FALSE(s.shown(s.shop->rewardedPanel));
    EXPECT_FALSE(s.shown(s.shop->particles));
}

TEST(ShopPackageTest, CollectingWaitsOnScaledTime) {
    ShopScene s;
    s.world.store.setInt("gold", 120);
    s.frames(1);
    s.shop->FresherPackage();
    s.shop->BigCollection();
    s.world.runtime.setTimeScale(0.0f);
    // 60 frames would be 2 s of unscaled time, twice the wait, yet at scale 0 none of it counts.
    // Once the scale is back at 1, 32 frames cover the full second.
    s.frames(60);
    EXPECT_TRUE(s.shown(s.shop->rewardedPanel)) << "frozen time holds the popup";
    s.world.runtime.setTimeScale(1.0f);
    s.frames(32);
    EXPECT_FALSE(s.shown(s.shop->rewardedPanel));
}

TEST(ShopPackageTest, LeavingTheShopDuringTheCollectWaitStillClosesThePopup) {
    // Hiding the shop stops its routines; the popup must not greet the next visit.
    ShopScene s;
    s.world.store.setInt("gold", 120);
    s.frames(1);
    s.shop->FresherPackage();
    s.shop->BigCollection();
    // Only 0.1 s into the wait, and the two frames after leaving bring it to about 0.17 s. The
    // popup can therefore not have closed by the wait running out; leaving the shop must have
    // closed it.
    s.frames(3);
    s.shop->OnBackBuy();
    s.frames(1);
    s.shopPanel->show();
    s.frames(1);
    EXPECT_FALSE(s.shown(s.shop->rewardedPanel));
    EXPECT_FALSE(s.shown(s.shop->particles));
}

}  // namespace
}  // namespace qf

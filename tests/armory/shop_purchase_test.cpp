// Buying single weapons in the shop: one unit short of the price opens the currency's
// panel and writes nothing; exactly the price leaves a zero balance, owns the weapon at its
// starting levels and turns its buy button into upgrade and equip buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "armory/weapon_model.hpp"
#include "shop_scene.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::kBonus;
using testing::kClick;
using testing::ShopScene;
using testing::StoreDiff;

using BuyOp = void (WeaponController::*)();

struct Sale {
    BuyOp op;
    int weapon;
    const char* currency;  // stored key paid from
    int price;
    const char* ownKey;
    const char* prefix;  // stat keys: prefix + D, B, Bu, R
};

// The price list as the design sheet gives it.
const Sale kSales[] = {
    {&WeaponController::Rifle2Buy, 2, "cash", 1500, "rifle2", "R2"},
    {&WeaponController::Rifle3Buy, 3, "gold", 120, "rifle3", "R3"},
    {&WeaponController::Rifle4Buy, 4, "cash", 3000, "rifle4", "R4"},
    {&WeaponController::Rifle5Buy, 5, "gold", 180, "rifle5", "R5"},
    {&WeaponController::Sniper2Buy, 7, "cash", 2500, "sniper2", "S2"},
    {&WeaponController::Sniper3Buy, 8, "gold", 150, "sniper3", "S3"},
    {&WeaponController::Sniper4Buy, 9, "cash", 4000, "sniper4", "S4"},
    {&WeaponController::Sniper5Buy, 10, "gold", 220, "sniper5", "S5"},
};

/// The buttons of weapon w in the shop's lists.
struct WeaponButtons {
    Ref<GameObject> buy, upgrade, equip;
};
WeaponButtons buttonsOf(const WeaponController& shop, int weapon) {
    if (weapon <= 5) {
        const auto i = static_cast<std::size_t>(weapon - 2);
        return {shop.rifleBuy[i], shop.rifleUpgrade[i], shop.rifleEquip[i + 1]};
    }
    const auto i = static_cast<std::size_t>(weapon - 7);
    return {shop.sniperBuy[i], shop.sniperUpgrade[i], shop.sniperEquip[i + 1]};
}

TEST(ShopPurchaseTest, OneShortOpensTheCurrencysPanelAndWritesNothing) {
    for (const Sale& sale : kSales) {
        const std::string reason =
            std::string(sale.ownKey) + " at " + std::to_string(sale.price - 1) + " " + sale.currency;
        ShopScene s;
        s.world.store.setInt(sale.currency, sale.price - 1);
        s.world.store.setInt("cash" == std::string(sale.currency) ? "gold" : "cash",
                             100000);  // the other currency is no help
        s.frames(1);
        const StoreDiff before = s.snapshot();

        (s.shop->*sale.op)();

        EXPECT_EQ(s.changedSince(before), StoreDiff{}) << reason;
        const bool gold = std::string(sale.currency) == "gold";
        EXPECT_EQ(s.shown(s.shop->goldPanel), gold) << reason;
        EXPECT_EQ(s.shown(s.shop->cashPanel), !gold) << reason;
        EXPECT_EQ(s.played(), std::vector<std::string>{kClick}) << reason << ": no bonus sound";
        const WeaponButtons b = buttonsOf(*s.shop, sale.weapon);
        EXPECT_TRUE(s.shown(b.buy)) << reason;
        EXPECT_FALSE(s.shown(b.upgrade)) << reason;
        EXPECT_FALSE(s.shown(b.equip)) << reason;
    }
}

TEST(ShopPurchaseTest, ExactlyThePriceOwnsTheWeaponAtItsStartingLevels) {
    for (const Sale& sale : kSales) {
        const std::string reason =
            std::string(sale.ownKey) + " at exactly " + std::to_string(sale.price) + " " + sale.currency;
        const std::string p = sale.prefix;
        const bool sniper = sale.weapon > 5;
        ShopScene s;
        s.world.store.setInt(sale.currency, sale.price);
        s.frames(1);
        const StoreDiff before = s.snapshot();

        (s.shop->*sale.op)();

        // A rifle starts without burst fire (0 reads as not written); a sniper's burst is 1.
        StoreDiff expected = {
            {sale.currency, "0"}, {sale.ownKey, "1"}, {p + "D", "1"}, {p + "Bu", "1"}, {p + "R", "1"}};
        if (sniper) expected[p + "B"] = "1";
        EXPECT_EQ(s.changedSince(before), expected) << reason;
        EXPECT_EQ(s.world.store.getInt(p + "B"), sniper ? 1 : 0) << reason;
        EXPECT_EQ(s.played(), (std::vector<std::string>{kClick, kBonus})) << reason << ": the click comes first";
        EXPECT_FALSE(s.shown(s.shop->cashPanel) || s.shown(s.shop->goldPanel)) << reason;

        const WeaponButtons b = buttonsOf(*s.shop, sale.weapon);
        EXPECT_FALSE(s.shown(b.buy)) << reason << ": at once, not only at the next refresh";
        EXPECT_TRUE(s.shown(b.upgrade)) << reason;
        EXPECT_TRUE(s.shown(b.equip)) << reason;
        s.frames(1);
        EXPECT_EQ(sale.currency == std::string("cash") ? s.shop->cash->text : s.shop->gold->text, "0")
            << reason << ": the balance is redrawn on the next frame";
    }
}

TEST(ShopPurchaseTest, APurchaseOverwritesWhateverLevelsTheWeaponHad) {
    // Only a package keeps levels; a purchase is of a weapon not owned, so its levels are reset.
    ShopScene s;
    s.world.store.setInt("cash", 2000);
    s.world.store.setInt("R2D", 4);
    s.world.store.setInt("R2B", 1);
    s.frames(1);
    s.shop->Rifle2Buy();
    EXPECT_EQ(s.world.store.getInt("R2D"), 1);
    EXPECT_EQ(s.world.store.getInt("R2B"), 0);
    EXPECT_EQ(s.world.store.getInt("cash"), 500);
}

// Only the hidden buy button used to stop it: a second purchase charged again and reset
// the upgrades the player had bought.
TEST(ShopPurchaseTest, BuyingAnOwnedWeaponDoesNothing) {
    for (const Sale& sale : kSales) {
        SCOPED_TRACE(sale.ownKey);
        const std::string p = sale.prefix;
        ShopScene s;
        s.world.store.setInt(sale.currency, sale.price * 2);
        s.world.store.setInt(sale.ownKey, 1);
        s.world.store.setInt(p + "D", 4);
        s.world.store.setInt(p + "R", 3);
        s.frames(1);
        const StoreDiff before = s.snapshot();

        (s.shop->*sale.op)();

        EXPECT_EQ(s.changedSince(before), StoreDiff{}) << "nothing charged, no level reset";
        EXPECT_EQ(s.played(), std::vector<std::string>{kClick}) << "the press clicks; no bonus sound";
    }
}

TEST(ShopPurchaseTest, TheBalancesFollowTheStoreEveryFrame) {
    ShopScene s;
    s.world.store.setInt("cash", 1234);
    s.world.store.setInt("gold", 56);
    s.frames(1);
    EXPECT_EQ(s.shop->cash->text, "1234");
    EXPECT_EQ(s.shop->gold->text, "56");
    s.world.store.setInt("gold", 7);  // as a reward elsewhere would
    s.frames(1);
    EXPECT_EQ(s.shop->gold->text, "7");
}

}  // namespace
}  // namespace qf

// The upgrade screen: the view of one owned weapon, buying steps and their shortfalls,
// browsing within a kind, its own equip rule, and the click sound of its buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "armory/upgrade_screen.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::UpgradeScreen;

// Drives the weapon upgrade view through a fixture: tests write stored keys, open the screen, call
// button operations by name, then compare widgets, single keys or snapshots of the store. The
// store is the shared state. "Rifle" holds the number of the weapon on view, and the screen picks
// up writes made from outside on its next frame, which is why tests run a frame after such a
// write. A stat has to be selected, for instance with OnDamage, before OnUpgrade has a step to
// buy. Level keys join weapon and stat: R1D is the damage of weapon 1, S3R the range of weapon 8,
// the third sniper.
TEST(UpgradeScreen, AFreshInstallOpenedOnTheFirstRifle) {
    UpgradeScreen ui;
    ui.world.store.setInt("Rifle", 1);  // the shop's upgrade button writes it
    ui.world.store.setInt("cash", 300);
    ui.open();
    WeaponUpgradation& s = *ui.screen;
    EXPECT_EQ(ui.text(s.GunName), "mp5");
    EXPECT_EQ(ui.text(s.gunType), "Assualt");
    EXPECT_EQ(ui.text(s.cashCount), "300");
    EXPECT_EQ(ui.text(s.goldCount), "0");
    EXPECT_FALSE(ui.shown(s.left)) << "weapon 1 is the first rifle";
    EXPECT_FALSE(ui.shown(s.right)) << "the ak47 is not owned";
    EXPECT_TRUE(ui.shown(s.equip));
    EXPECT_FALSE(ui.shown(s.equiped));
    // A bar's fill is the level divided by its maximum, so level 0 leaves all four empty.
    for (const auto& bar : {s.damageBar, s.burstBar, s.bulletsBar, s.rangeBar}) EXPECT_FLOAT_EQ(ui.fill(bar), 0.0f);
    EXPECT_EQ(ui.text(s.damageRate), "0/5");
    EXPECT_EQ(ui.text(s.burstRate), "0/1");
    EXPECT_EQ(ui.text(s.bulletsRate), "0/5");
    EXPECT_EQ(ui.text(s.rangeRate), "0/5");
    // The test sets none of these keys and the weapon on view is a rifle, yet S1B to S5B, which
    // belong to weapons 6 to 10, must all read 1.
    for (int sniper = 1; sniper <= 5; ++sniper) {
        EXPECT_EQ(ui.world.store.getInt("S" + std::to_string(sniper) + "B"), 1) << "snipers burst at 1";
    }

    // Selecting a stat shows its marker alone and the price of its next step. Damage at level 0
    // costs 300 cash, so the cash label and amount appear and the gold pair stays hidden.
    ui.call("OnDamage");
    EXPECT_TRUE(ui.shown(s.damageP));
    EXPECT_FALSE(ui.shown(s.burstP) || ui.shown(s.bulletsP) || ui.shown(s.rangeP));
    EXPECT_EQ(ui.text(s.cashRate), "300");
    EXPECT_TRUE(ui.shown(s.cash) && ui.shown(s.cashRate));
    EXPECT_FALSE(ui.shown(s.gold) || ui.shown(s.goldRate));
    EXPECT_TRUE(ui.shown(s.buyUpgrade));

    // Only the store is touched here and no operation of the screen is called, so the arrow can
    // appear only if the frame refresh reads ownership again.
    ui.world.store.setInt("rifle2", 1);  // bought in the shop meanwhile
    ui.world.frames(1);
    EXPECT_TRUE(ui.shown(s.right)) << "the view follows the stored keys within a frame";
}

// Rows come in pairs around one price, such as 299 and 300 cash for the first mp5 damage step. The
// lower balance must change nothing and the exact one must end at 0, which pins both the amount
// and the comparison at the boundary.
TEST(UpgradeScreen, BuyingAStepAtOneBelowAndExactlyAtThePrice) {
    struct Case {
        const char* reason;
        int weapon;
        const char* ownKey;      // nullptr: owned from the start
        const char* selector;
        const char* statKey;
        int level;
        const char* currency;
        int balance;
        bool buys;
        const char* nextPrice;   // the price text after a purchase; nullptr: fully upgraded
        const char* nextRate;    // the price label that shows it
    };
    // The currency can change from one level to the next: range on weapon 8 costs 1200 cash at
    // level 2 and 50 gold at level 3. That is why a row names the label of the next price
    // separately from the currency it pays with.
    const Case cases[] = {
        {"mp5 damage, one cash short", 1, nullptr, "OnDamage", "R1D", 0, "cash", 299, false, nullptr, nullptr},
        {"mp5 damage, exact cash", 1, nullptr, "OnDamage", "R1D", 0, "cash", 300, true, "600", "cash"},
        {"c46 damage 3, one gold short", 4, "rifle4", "OnDamage", "R4D", 3, "gold", 59, false, nullptr, nullptr},
        {"c46 damage 3, exact gold", 4, "rifle4", "OnDamage", "R4D", 3, "gold", 60, true, "80", "gold"},
        {"mk16 burst, one gold short", 5, "rifle5", "OnBurst", "R5B", 0, "gold", 149, false, nullptr, nullptr},
        {"mk16 burst, exact gold: its only step", 5, "rifle5", "OnBurst", "R5B", 0, "gold", 150, true, nullptr, nullptr},
        {"ksr-29 range 2, one cash short", 8, "sniper3", "OnRange", "S3R", 2, "cash", 1199, false, nullptr, nullptr},
        {"ksr-29 range 2, exact cash", 8, "sniper3", "OnRange", "S3R", 2, "cash", 1200, true, "50", "gold"},
        {"msr-Elite bullets 4, one gold short", 10, "sniper5", "OnBullets", "S5Bu", 4, "gold", 99, false, nullptr, nullptr},
        {"msr-Elite bullets 4, exact gold: the last step", 10, "sniper5", "OnBullets", "S5Bu", 4, "gold", 100, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        UpgradeScreen ui;
        SettingsStore& store = ui.world.store;
        // Weapon, ownership, level and balance are stored before the screen opens, so its first
        // view already shows the state under test.
        store.setInt("Rifle", c.weapon);
        if (c.ownKey != nullptr) store.setInt(c.ownKey, 1);
        store.setInt(c.statKey, c.level);
        store.setInt(c.currency, c.balance);
        ui.open();
        ui.call(c.selector);
        // Taken after opening and selecting, so that keys written by those steps are part of the
        // baseline and the comparison sees only what OnUpgrade writes.
        auto expected = ui.snapshot();
        ui.call("OnUpgrade");
        WeaponUpgradation& s = *ui.screen;
        if (!c.buys) {
            EXPECT_EQ(ui.snapshot(), expected) << c.reason << ": nothing is written";
            EXPECT_TRUE(ui.shown(s.cashBuy)) << c.reason << ": the shortfall panel, also for gold";
            EXPECT_FALSE(ui.shown(s.goldBuy)) << c.reason;
            EXPECT_FALSE(ui.shown(s.particleEffect)) << c.reason;
            continue;
        }
        // The expected store is edited and then compared as a whole, so a purchase that wrote some
        // other key would fail too. Buying rows hold exactly the price, which leaves "0"; for the
        // c46 row R4D goes from 3 to 4.
        expected[c.currency] = "0";
        expected[c.statKey] = std::to_string(c.level + 1);
        EXPECT_EQ(ui.snapshot(), expected) << c.reason << ": exactly the price and the level";
        EXPECT_FALSE(ui.shown(s.cashBuy)) << c.reason;
        EXPECT_TRUE(ui.shown(s.particleEffect)) << c.reason;
        if (c.nextPrice == nullptr) {
            EXPECT_TRUE(ui.shown(s.fullyUpgraded) && !ui.shown(s.buyUpgrade)) << c.reason;
        } else {
            // The name is turned into a std::string first because == on two const char pointers
            // would compare addresses, not text.
            const Ref<Text>& rate = std::string(c.nextRate) == "gold" ? s.goldRate : s.cashRate;
            EXPECT_EQ(ui.text(rate), c.nextPrice) << c.reason;
            EXPECT_TRUE(ui.shown(rate) && ui.shown(s.buyUpgrade)) << c.reason;
        }
    }
}

// The effect is checked on both sides of its end: still on after 6 frames, gone after 9. A frame
// is 1/30 s here, so it has to end between 0.2 s and 0.3 s after the purchase.
TEST(UpgradeScreen, APurchaseRedrawsTheBarAndShowsTheEffectBriefly) {
    UpgradeScreen ui;
    ui.world.store.setInt("Rifle", 1);
    ui.world.store.setInt("cash", 300);
    ui.open();
    ui.call("OnDamage");
    ui.call("OnUpgrade");
    // One step of five: 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(ui.fill(ui.screen->damageBar), 0.2f);
    EXPECT_EQ(ui.text(ui.screen->damageRate), "1/5");
    ui.world.frames(6);  // 0.2 s
    EXPECT_TRUE(ui.shown(ui.screen->particleEffect));
    ui.world.frames(3);  // 0.3 s
    EXPECT_FALSE(ui.shown(ui.screen->particleEffect));
}

// Goes back right after the purchase, while the effect is still on, and reopens a frame later. The
// effect must be off by then although leaving cut its time short.
TEST(UpgradeScreen, LeavingDuringTheEffectDoesNotLeaveItOnForTheNextVisit) {
    UpgradeScreen ui;
    ui.world.store.setInt("Rifle", 1);
    ui.world.store.setInt("cash", 300);
    ui.open();
    ui.call("OnDamage");
    ui.call("OnUpgrade");
    ui.call("OnBack");
    ui.world.frames(1);
    ui.open();
    EXPECT_FALSE(ui.screen->particleEffect->activeSelf());
}

// With 100000 of both currencies a shortfall is ruled out, so an unchanged store means that there
// was no step to sell. The closed cashBuy panel confirms that the refusal did not take the path
// for too little money.
TEST(UpgradeScreen, NothingIsSoldWhenThereIsNoStepOrNoOwnedWeapon) {
    struct Case {
        const char* reason;
        int weapon;
        const char* selector;
        const char* levelKey;
        int level;
        bool fullySign;  // the fully-upgraded sign replaces the button
    };
    // Weapons 1 and 6 are owned without a key, and rifle2 is written in every row for the sake of
    // the burst case. Weapon 3 stays unowned because rifle3 is not written.
    const Case cases[] = {
        {"damage at its maximum", 1, "OnDamage", "R1D", 5, true},
        {"a rifle's burst once bought", 2, "OnBurst", "R2B", 1, true},
        {"a sniper's burst", 6, "OnBurst", "S1B", 1, true},
        {"no stat selected", 1, nullptr, "R1D", 0, false},
        {"the weapon in Rifle is not owned", 3, "OnDamage", "R3D", 0, false},
    };
    for (const Case& c : cases) {
        UpgradeScreen ui;
        ui.world.store.setInt("Rifle", c.weapon);
        ui.world.store.setInt("rifle2", 1);
        ui.world.store.setInt(c.levelKey, c.level);
        ui.world.store.setInt("cash", 100000);
        ui.world.store.setInt("gold", 100000);
        ui.open();
        if (c.selector != nullptr) ui.call(c.selector);
        const auto before = ui.snapshot();
        ui.call("OnUpgrade");
        EXPECT_EQ(ui.snapshot(), before) << c.reason;
        EXPECT_FALSE(ui.shown(ui.screen->cashBuy)) << c.reason;
        // A false fullySign means that the sign is not checked in that row, not that it has to be
        // hidden.
        if (c.fullySign) {
            EXPECT_TRUE(ui.shown(ui.screen->fullyUpgraded) && !ui.shown(ui.screen->buyUpgrade)) << c.reason;
        }
    }
}

// The test stores no burst level, yet the view must read 1/1 with a full bar, because snipers have
// their burst at 1 from the start. Level equals maximum, so there is no price to show and no
// marker for a possible upgrade.
TEST(UpgradeScreen, ASniperShowsItsFixedBurst) {
    UpgradeScreen ui;
    ui.world.store.setInt("Rifle", 8);
    ui.world.store.setInt("sniper3", 1);
    ui.open();
    ui.call("OnBurst");
    ui.world.frames(1);
    WeaponUpgradation& s = *ui.screen;
    EXPECT_EQ(ui.text(s.GunName), "ksr-29");
    EXPECT_EQ(ui.text(s.burstRate), "1/1");
    EXPECT_FLOAT_EQ(ui.fill(s.burstBar), 1.0f);
    EXPECT_TRUE(ui.shown(s.fullyUpgraded));
    EXPECT_FALSE(ui.shown(s.buyUpgrade));
    EXPECT_FALSE(ui.shown(s.canBurst));
    EXPECT_TRUE(ui.shown(s.canDamage));
}

// Two rules compete for the price area: a stat at its maximum calls for the fully upgraded sign,
// the selected stat for its price. The refresh runs again on each frame, so the price of bullets
// at level 3, 30 gold, has to survive the two frames after the selection.
TEST(UpgradeScreen, TheFrameRefreshKeepsThePriceOfTheSelectedStat) {
    UpgradeScreen ui;
    SettingsStore& store = ui.world.store;
    store.setInt("Rifle", 1);
    store.setInt("R1D", 5);   // at its maximum: its marker goes and the sign would show ...
    store.setInt("R1Bu", 3);
    ui.open();
    WeaponUpgradation& s = *ui.screen;
    EXPECT_FALSE(ui.shown(s.canDamage));
    EXPECT_TRUE(ui.shown(s.fullyUpgraded)) << "no stat selected yet";
    ui.call("OnBullets");
    ui.world.frames(2);
    EXPECT_TRUE(ui.shown(s.buyUpgrade)) << "... but the selected stat's price wins";
    EXPECT_FALSE(ui.shown(s.fullyUpgraded));
    EXPECT_EQ(ui.text(s.goldRate), "30");
    EXPECT_TRUE(ui.shown(s.gold));
    EXPECT_FALSE(ui.shown(s.cash));

    // Going from level 3 to level 0 turns the price from 30 gold into 300 cash, so the currency
    // label has to change along with the amount.
    store.setInt("R1Bu", 0);  // any writer of the key: the price follows within a frame
    ui.world.frames(1);
    EXPECT_EQ(ui.text(s.cashRate), "300");
    EXPECT_TRUE(ui.shown(s.cash));
}

// Rifles are 1 to 5 and snipers 6 to 10. An arrow needs a direct neighbour of the same kind that
// is owned; gaps are not skipped. From weapon 6 the right arrow stays hidden although weapon 10 is
// owned, because weapon 7 is not.
TEST(UpgradeScreen, BrowsingStaysWithinOneKindOfOwnedWeapons) {
    UpgradeScreen ui;
    SettingsStore& store = ui.world.store;
    store.setInt("rifle2", 1);
    store.setInt("sniper5", 1);
    store.setInt("Rifle", 2);
    ui.open();
    WeaponUpgradation& s = *ui.screen;
    EXPECT_TRUE(ui.shown(s.left)) << "the mp5 is always owned";
    EXPECT_FALSE(ui.shown(s.right)) << "the m4 is not owned";

    ui.call("OnLeft");
    EXPECT_EQ(store.getInt("Rifle"), 1);
    EXPECT_EQ(s.gunNumber, 1);
    EXPECT_EQ(ui.text(s.GunName), "mp5");
    EXPECT_FALSE(ui.shown(s.left));
    EXPECT_TRUE(ui.shown(s.right));

    // Writing the key moves the view to the other kind, which the arrows do not offer.
    store.setInt("Rifle", 6);
    ui.world.frames(1);
    EXPECT_EQ(ui.text(s.GunName), "AS50");
    EXPECT_FALSE(ui.shown(s.left)) << "the first sniper";
    EXPECT_FALSE(ui.shown(s.right)) << "the 32A is not owned";

    store.setInt("Rifle", 10);
    ui.world.frames(1);
    EXPECT_EQ(ui.text(s.GunName), "msr-Elite");
    EXPECT_FALSE(ui.shown(s.right)) << "the last sniper";
    EXPECT_FALSE(ui.shown(s.left)) << "the dragunov is not owned";
}

// OnRight stores the next number even when that weapon is not owned, so the key and the view can
// disagree: "Rifle" is 2 while the mp5 stays drawn. OnLeft counts from the stored number, not from
// the drawn weapon, and so returns to 1.
TEST(UpgradeScreen, BrowsingOntoAWeaponNotOwnedOnlyHidesThatArrow) {
    UpgradeScreen ui;
    SettingsStore& store = ui.world.store;
    store.setInt("Rifle", 1);
    ui.open();
    WeaponUpgradation& s = *ui.screen;
    // The first view has already hidden this arrow, since weapon 2 is not owned. Without showing
    // it again, the check after OnRight would pass even if OnRight hid nothing.
    s.right->show();  // as the screen's start shows it before the first view
    ui.call("OnRight");
    EXPECT_EQ(store.getInt("Rifle"), 2) << "the new number is kept";
    EXPECT_FALSE(ui.shown(s.right));
    ui.world.frames(2);
    EXPECT_EQ(ui.text(s.GunName), "mp5") << "the view of the last owned weapon stays";
    ui.call("OnLeft");
    EXPECT_EQ(store.getInt("Rifle"), 1);
    EXPECT_EQ(ui.text(s.GunName), "mp5");
}

// One screen and one store serve all steps, so each row's expected slots build on the row before:
// weapon 9 replaces 6 in the secondary slot while the primary keeps the 2 from the previous step.
// The rows cannot be reordered or run alone.
TEST(UpgradeScreen, EquipRulesFromAFreshInstall) {
    struct Step {
        const char* reason;
        const char* buy;  // an ownership key the shop writes first, or nullptr
        const char* slotSetByShop;  // the shop puts weapon 1 there first, or nullptr
        int weapon;       // written to "Rifle", as the shop's upgrade button does
        int primary, secondary;
    };
    const Step steps[] = {
        {"the mp5 goes to the primary slot", nullptr, nullptr, 1, 1, 0},
        {"the AS50 goes to the secondary slot", nullptr, nullptr, 6, 1, 6},
        {"another rifle replaces the primary", "rifle2", nullptr, 2, 2, 6},
        {"another sniper replaces the secondary", "sniper4", nullptr, 9, 2, 9},
        {"the shop's rule left a rifle in the secondary slot: it stays", "rifle3", "SecondaryWeapon", 3, 3, 1},
    };
    UpgradeScreen ui;
    SettingsStore& store = ui.world.store;
    ui.open();
    for (const Step& step : steps) {
        if (step.buy != nullptr) store.setInt(step.buy, 1);
        // This write puts weapon 1 in the secondary slot before weapon 3 is equipped. The rifle
        // then replaces only the primary, which gives 3 and 1.
        if (step.slotSetByShop != nullptr) store.setInt(step.slotSetByShop, 1);
        store.setInt("Rifle", step.weapon);
        ui.world.frames(1);
        EXPECT_TRUE(ui.shown(ui.screen->equip)) << step.reason;
        ui.call("OnEquip");
        EXPECT_EQ(store.getInt("PrimaryWeapon"), step.primary) << step.reason;
        EXPECT_EQ(store.getInt("SecondaryWeapon"), step.secondary) << step.reason;
        EXPECT_TRUE(ui.shown(ui.screen->equiped) && !ui.shown(ui.screen->equip)) << step.reason;
        ui.world.frames(1);
        EXPECT_TRUE(ui.shown(ui.screen->equiped)) << step.reason << ": the refresh agrees";
    }
    // The last step left 3 and 1 in the slots. Weapon 1 counts as equipped only if the view
    // compares it with both slots, whatever its kind.
    store.setInt("Rifle", 1);
    ui.world.frames(1);
    EXPECT_TRUE(ui.shown(ui.screen->equiped)) << "weapon 1 is still in the secondary slot";
}

// 0 lies below the roster, 4 is a rifle whose key is not set, and 11 lies past the last weapon.
// The slots start at 2 and 7, so that an overwrite of either would show in the snapshot.
TEST(UpgradeScreen, EquipWritesNothingForANumberThatIsNoOwnedWeapon) {
    for (int weapon : {0, 4, 11}) {
        UpgradeScreen ui;
        // Created anew for each weapon, so a warning logged for the previous number cannot satisfy
        // the check.
        testing::LogCapture log;
        ui.world.store.setInt("PrimaryWeapon", 2);
        ui.world.store.setInt("SecondaryWeapon", 7);
        ui.world.store.setInt("Rifle", weapon);
        ui.open();
        const auto before = ui.snapshot();
        ui.call("OnEquip");
        EXPECT_EQ(ui.snapshot(), before) << "weapon " << weapon;
        EXPECT_TRUE(log.has(LogLevel::Warning, "not an owned weapon")) << "weapon " << weapon;
    }
}

// Each operation runs once on a fresh screen. OnUpgrade is called with no stat selected and still
// has to click, so the sound does not depend on a purchase.
TEST(UpgradeScreen, ButtonsPlayTheClickAndOpenTheirPanels) {
    struct Case {
        const char* operation;
        int clicks;
        const char* opens;  // a field shown afterwards, or nullptr
    };
    const Case cases[] = {
        {"OnUpgrade", 1, nullptr}, {"OnEquip", 1, nullptr},       {"OnLeft", 1, nullptr},
        {"OnRight", 1, nullptr},   {"OnBack", 1, nullptr}, {"CashBuy", 1, "cashBuy"},
        {"GoldBuy", 1, "goldBuy"}, {"OnDamage", 0, nullptr},      {"OnBurst", 0, nullptr},
        {"OnBullets", 0, nullptr}, {"OnRange", 0, nullptr},       {"OnCashAd", 0, nullptr},
    };
    for (const Case& c : cases) {
        UpgradeScreen ui;
        ui.world.store.setInt("Rifle", 1);
        ui.open();
        ui.call(c.operation);
        EXPECT_EQ(ui.clicks(), c.clicks) << c.operation;
        if (c.opens == nullptr) continue;
        // The row names its panel as text, so the field is found through the type information of
        // the component and its value unpacked as an object reference.
        const FieldValue value = ui.screen->type().field(c.opens)->get(*ui.screen);
        EXPECT_TRUE(UpgradeScreen::shown(std::get<Ref<GameObject>>(value))) << c.operation;
    }
}

TEST(UpgradeScreen, BackHidesTheScreenAndShowsTheShop) {
    UpgradeScreen ui;
    ui.open();
    ui.call("OnBack");
    EXPECT_FALSE(ui.panel->activeSelf());
    EXPECT_TRUE(ui.shop->activeSelf());
}

}  // namespace
}  // namespace qf

// The armory's weapon roster and upgrade model, checked against the design sheet: every
// weapon's facts, every upgrade step of every stat, purchases, starting levels and packages.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "armory/weapon_model.hpp"
#include "engine/memory_store.hpp"

namespace qf {
namespace {

// C and G keep the price tables short enough to read as a sheet: C(300) is 300 cash, G(30) is 30
// gold.
constexpr Price C(int amount) { return Price{Currency::Cash, amount}; }
constexpr Price G(int amount) { return Price{Currency::Gold, amount}; }

// Prices are compared as text so that a failure prints "30 gold" against "30 cash" instead of raw
// bytes. The currency is part of the text, so equal amounts in different currencies still differ,
// and an absent price reads "none".
std::string describe(const std::optional<Price>& price) {
    if (!price) return "none";
    return std::to_string(price->amount) + (price->currency == Currency::Gold ? " gold" : " cash");
}

constexpr std::array kStats = {WeaponStat::Damage, WeaponStat::BurstFire, WeaponStat::Bullets, WeaponStat::Range};
// The name is picked by the enumerator's numeric value, so the names must follow the numbering of
// WeaponStat. A new stat needs an entry here and in kStats, or the index runs past the array.
const char* statName(WeaponStat stat) {
    constexpr std::array names = {"damage", "burst", "bullets", "range"};
    return names[static_cast<std::size_t>(stat)];
}

// The design sheet, one row per weapon, typed out from the armory's price lists.
struct SheetRow {
    int weapon;
    const char* name;
    const char* type;
    const char* keyPrefix;               // stat keys are the prefix plus D, B, Bu, R
    std::optional<const char*> ownKey;   // none: owned from the start
    std::optional<Price> purchase;
    // Index i holds the price of going from level i to i + 1, so for mp5 steps[3] is the 30 gold
    // from 3 to 4. The three stats share one array; a price that differs by stat would need its
    // own column.
    std::array<Price, 5> steps;          // damage, bullets and range: 0->1 .. 4->5
    std::optional<Price> burst;          // the one burst step 0->1; none for snipers
};

// These values must stay typed by hand: taken from the model, they would agree with any mistake in
// it. A price change therefore has to be made here as well as in the model.
const SheetRow kSheet[] = {
    {1, "mp5", "Assualt", "R1", std::nullopt, std::nullopt,
     {C(300), C(600), C(900), G(30), G(40)}, G(30)},
    {2, "ak47", "Assualt", "R2", "rifle2", C(1500),
     {C(400), C(700), C(1000), G(40), G(60)}, G(50)},
    {3, "m4", "Assualt", "R3", "rifle3", G(120),
     {C(500), C(900), C(1200), G(50), G(70)}, G(80)},
    {4, "c46", "Assualt", "R4", "rifle4", C(3000),
     {C(600), C(1000), C(1400), G(60), G(80)}, G(120)},
    {5, "mk16", "Assualt", "R5", "rifle5", G(180),
     {C(700), C(1200), C(1500), G(70), G(100)}, G(150)},
    {6, "AS50", "Sniper", "S1", std::nullopt, std::nullopt,
     {C(300), C(600), C(900), G(30), G(40)}, std::nullopt},
    {7, "32A", "Sniper", "S2", "sniper2", C(2500),
     {C(400), C(700), C(1000), G(40), G(60)}, std::nullopt},
    {8, "ksr-29", "Sniper", "S3", "sniper3", G(150),
     {C(500), C(900), C(1200), G(50), G(70)}, std::nullopt},
    {9, "dragunov", "Sniper", "S4", "sniper4", C(4000),
     {C(600), C(1000), C(1400), G(60), G(80)}, std::nullopt},
    {10, "msr-Elite", "Sniper", "S5", "sniper5", G(220),
     {C(700), C(1200), C(1500), G(70), G(100)}, std::nullopt},
};

// What the sheet says the step from `level` costs.
std::optional<Price> sheetPrice(const SheetRow& row, WeaponStat stat, int level) {
    // Burst is settled before the array is touched, since it has a single step. Level 0 gives the
    // row's burst price, which is already none for a sniper; any other level, such as 1 or -1,
    // gives none.
    if (stat == WeaponStat::BurstFire) return level == 0 ? row.burst : std::nullopt;
    // The range check must come before the cast, because -1 turned into a size_t would index far
    // outside the array. Level 5 is full and has no next step.
    if (level < 0 || level > 4) return std::nullopt;
    return row.steps[static_cast<std::size_t>(level)];
}

TEST(WeaponModel, EveryUpgradeStepOfEveryWeaponAndStatCostsWhatTheSheetSays) {
    for (const SheetRow& row : kSheet) {
        for (WeaponStat stat : kStats) {
            // The range runs past both ends: levels 0 to 4 have a price for the five-step stats,
            // while -1, 5 and 6 must offer nothing.
            for (int level = -1; level <= 6; ++level) {
                EXPECT_EQ(describe(upgradePrice(row.weapon, stat, level)), describe(sheetPrice(row, stat, level)))
                    << row.name << " " << statName(stat) << " at level " << level;
            }
        }
    }
}

TEST(WeaponModel, TheRosterNamesPricesAndKeysOfEveryWeapon) {
    for (const SheetRow& row : kSheet) {
        const auto info = weaponInfo(row.weapon);
        // The assertion guards the dereferences of info below.
        ASSERT_TRUE(info.has_value()) << row.weapon;
        EXPECT_EQ(info->name, row.name);
        EXPECT_EQ(info->typeText, row.type) << row.name;
        EXPECT_EQ(describe(purchasePrice(row.weapon)), describe(row.purchase)) << row.name;
        // Both branches are given the same optional string type, so a starting weapon is expected
        // to have no key at all, not an empty one.
        EXPECT_EQ(keys::ownershipKey(row.weapon), row.ownKey ? std::optional<std::string>(*row.ownKey) : std::nullopt)
            << row.name;
        const std::string prefix = row.keyPrefix;
        EXPECT_EQ(statKey(row.weapon, WeaponStat::Damage), prefix + "D") << row.name;
        EXPECT_EQ(statKey(row.weapon, WeaponStat::BurstFire), prefix + "B") << row.name;
        // Bullets and burst keys differ by one letter, "R2Bu" against "R2B", so a mix-up would
        // write one stat over the other. Comparing the returned optional with a string also fails
        // when it is empty.
        EXPECT_EQ(statKey(row.weapon, WeaponStat::Bullets), prefix + "Bu") << row.name;
        EXPECT_EQ(statKey(row.weapon, WeaponStat::Range), prefix + "R") << row.name;
    }
}

TEST(WeaponModel, NumbersOutsideTheRosterMatchNothing) {
    // 0 and 11 sit right beside the valid range of 1 to 10, where an off-by-one would show; -1 and
    // 100 lie further out.
    for (int n : {-1, 0, 11, 100}) {
        EXPECT_FALSE(weaponInfo(n).has_value()) << n;
        EXPECT_FALSE(purchasePrice(n).has_value()) << n;
        EXPECT_FALSE(statKey(n, WeaponStat::Damage).has_value()) << n;
        // Level 0 is a step that is sold for every rifle stat, so only the weapon number can be
        // the reason for no price.
        for (WeaponStat stat : kStats) EXPECT_FALSE(upgradePrice(n, stat, 0).has_value()) << n << statName(stat);
    }
}

// The expected prices are written out per case and bypass sheetPrice, so a slip in that helper
// cannot hide a wrong answer here.
TEST(WeaponModel, EdgeCasesOfTheSheet) {
    struct Case {
        const char* reason;
        int weapon;
        WeaponStat stat;
        int level;
        std::optional<Price> expected;
    };
    const Case cases[] = {
        {"mp5 damage 3 -> 4 is the first gold step", 1, WeaponStat::Damage, 3, G(30)},
        {"mp5 damage at 5 offers nothing", 1, WeaponStat::Damage, 5, std::nullopt},
        {"c46 bullets from 0", 4, WeaponStat::Bullets, 0, C(600)},
        {"dragunov shares the c46 tier", 9, WeaponStat::Range, 0, C(600)},
        {"a sniper's burst is never sold", 8, WeaponStat::BurstFire, 0, std::nullopt},
        {"a sniper's burst at its fixed 1", 6, WeaponStat::BurstFire, 1, std::nullopt},
        {"a rifle's burst once bought", 2, WeaponStat::BurstFire, 1, std::nullopt},
        {"an odd stored burst level", 3, WeaponStat::BurstFire, -1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(upgradePrice(c.weapon, c.stat, c.level)), describe(c.expected)) << c.reason;
}

TEST(WeaponModel, AFreshInstallOwnsExactlyTheTwoStartingWeapons) {
    MemoryStore store;
    // Weapons 1 and 6 have no ownership key, so they must count as owned in an empty store. The
    // loop includes 0 and 11 to show that a number without a key is not owned merely for lacking
    // one.
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(ownership(store, n), n == 1 || n == 6) << "weapon " << n;
}

TEST(WeaponModel, OwnershipIsTheKeyHoldingExactlyOne) {
    struct Case {
        const char* reason;
        const char* key;
        int value;
        int weapon;
        bool owned;
    };
    const Case cases[] = {
        {"bought rifle", "rifle3", 1, 3, true},
        {"bought sniper", "sniper5", 1, 10, true},
        {"flags count only when exactly 1", "rifle2", 2, 2, false},
        {"a negative flag", "sniper4", -1, 9, false},
        {"a rifle key says nothing of its sniper", "rifle2", 1, 7, false},
    };
    for (const Case& c : cases) {
        // Each case gets an empty store, so the one key it writes is the only evidence of
        // ownership.
        MemoryStore store;
        store.setInt(c.key, c.value);
        EXPECT_EQ(ownership(store, c.weapon), c.owned) << c.reason;
    }
}

TEST(WeaponModel, StartingAndMaximumLevelsAndHowALevelIsShown) {
    struct Case {
        const char* reason;
        int weapon;
        WeaponStat stat;
        // Start and max depend only on weapon and stat; level is the stored value handed to
        // statFill and statText.
        int start, max, level;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {"rifle damage", 2, WeaponStat::Damage, 1, 5, 3, 0.6f, "3/5"},
        {"rifle burst starts off", 4, WeaponStat::BurstFire, 0, 1, 0, 0.0f, "0/1"},
        {"rifle burst bought", 5, WeaponStat::BurstFire, 0, 1, 1, 1.0f, "1/1"},
        {"rifle bullets full", 1, WeaponStat::Bullets, 1, 5, 5, 1.0f, "5/5"},
        {"sniper range empty", 6, WeaponStat::Range, 1, 5, 0, 0.0f, "0/5"},
        {"sniper burst starts on", 7, WeaponStat::BurstFire, 1, 1, 1, 1.0f, "1/1"},
        {"sniper burst is full and 1/1 whatever is stored", 10, WeaponStat::BurstFire, 1, 1, 0, 1.0f, "1/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startingLevel(c.weapon, c.stat), c.start) << c.reason;
        EXPECT_EQ(maxLevel(c.weapon, c.stat), c.max) << c.reason;
        // The fill is level over maximum, so 3 of 5 gives 0.6, which a float cannot hold exactly;
        // hence the tolerant comparison. A sniper's burst ignores the level passed in: 0 still
        // fills the bar.
        EXPECT_FLOAT_EQ(statFill(c.weapon, c.stat, c.level), c.fill) << c.reason;
        EXPECT_EQ(statText(c.weapon, c.stat, c.level), c.text) << c.reason;
    }
}

TEST(WeaponModel, SpendingTakesExactlyThePriceOrNothing) {
    struct Case {
        const char* reason;
        Price price;
        int cash, gold;
        bool paid;
        int cashAfter, goldAfter;
    };
    const Case cases[] = {
        {"cash one below", C(300), 299, 1000, false, 299, 1000},
        {"cash exactly", C(300), 300, 1000, true, 0, 1000},
        {"gold one below, cash plenty", G(60), 5000, 59, false, 5000, 59},
        {"gold exactly", G(60), 0, 60, true, 0, 0},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.setInt("cash", c.cash);
        store.setInt("gold", c.gold);
        // The return value alone is not enough. Both balances are read afterwards, so a refused
        // payment that still deducted, or one that took from the other currency, fails.
        EXPECT_EQ(spend(store, c.price), c.paid) << c.reason;
        EXPECT_EQ(store.getInt("cash"), c.cashAfter) << c.reason;
        EXPECT_EQ(store.getInt("gold"), c.goldAfter) << c.reason;
    }
}

TEST(WeaponModel, APurchaseResetsTheLevelsAndAGrantOnlyRaisesThem) {
    MemoryStore store;
    store.setInt("R2D", 4);
    store.setInt("R2B", 1);
    // Overwrites in both directions of interest: damage drops from 4 to 1 and burst from 1 to 0,
    // while the two unwritten stats rise to 1.
    writeStartingLevels(store, 2);
    EXPECT_EQ(store.getInt("R2D"), 1);
    EXPECT_EQ(store.getInt("R2B"), 0);
    EXPECT_EQ(store.getInt("R2Bu"), 1);
    EXPECT_EQ(store.getInt("R2R"), 1);

    store.setInt("S2D", 4);  // bought before the package
    // Raising works stat by stat: the missing keys read 0 and go up to 1, while damage at 4 is
    // already above its start and stays. Burst becomes 1 here because weapon 7 is a sniper; for a
    // rifle its start is 0.
    raiseToStartingLevels(store, 7);
    EXPECT_EQ(store.getInt("S2D"), 4) << "a bought level is kept";
    EXPECT_EQ(store.getInt("S2B"), 1);
    EXPECT_EQ(store.getInt("S2Bu"), 1);
    EXPECT_EQ(store.getInt("S2R"), 1);
}

TEST(WeaponModel, ThePackages) {
    const PackageDeal fresher = packageDeal(PackageKind::Fresher);
    EXPECT_EQ(fresher.gold, 120);
    // Packages name weapons by roster number: 2 and 7 are the second rifle and second sniper, both
    // sold singly for cash.
    EXPECT_EQ(fresher.rifle, 2);
    EXPECT_EQ(fresher.sniper, 7);
    EXPECT_EQ(fresher.grenades, 10);
    EXPECT_EQ(fresher.healthKits, 10);
    const PackageDeal luxury = packageDeal(PackageKind::Luxury);
    EXPECT_EQ(luxury.gold, 300);
    // Numbers 5 and 10 are the last rifle and the last sniper of the roster, so renumbering the
    // weapons would also change what the packages grant.
    EXPECT_EQ(luxury.rifle, 5);
    EXPECT_EQ(luxury.sniper, 10);
    EXPECT_EQ(luxury.grenades, 30);
    EXPECT_EQ(luxury.healthKits, 30);
}

}  // namespace
}  // namespace qf

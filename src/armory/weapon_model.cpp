/*
 * Answers what each weapon and package costs, which stat levels a weapon starts at and may reach,
 * and how a level is drawn, all from constant tables. A weapon number is checked first, then picks
 * a row whose tier selects the upgrade prices. The remaining functions apply those answers to the
 * settings store, which holds the balances and levels; nothing is kept here between calls. A sale
 * calls `spend` first and writes ownership and levels only when it returns true.
 */
#include "armory/weapon_model.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/settings_store.hpp"
#include "state/currency.hpp"

namespace qf {
namespace {

// Tiers run from 1 to this count within each kind, so weapons 3 and 8 are both tier 3 and share
// their step prices.
constexpr int kTierCount = 5;
constexpr int kStatCount = 4;  // WeaponStat order: damage, burst, bullets, range

constexpr Price cash(int amount) { return Price{Currency::Cash, amount}; }
constexpr Price gold(int amount) { return Price{Currency::Gold, amount}; }

// The price sits beside the weapon's description so that one row number finds both.
struct WeaponRow {
    WeaponInfo info;
    std::optional<Price> purchase;  // none: owned from the start
};

// Row n - 1 is weapon n.
constexpr std::array<WeaponRow, kWeaponCount> kWeapons = {{
    {{"mp5", "Assualt", WeaponKind::Rifle, 1}, std::nullopt},
    {{"ak47", "Assualt", WeaponKind::Rifle, 2}, cash(1500)},
    {{"m4", "Assualt", WeaponKind::Rifle, 3}, gold(120)},
    {{"c46", "Assualt", WeaponKind::Rifle, 4}, cash(3000)},
    {{"mk16", "Assualt", WeaponKind::Rifle, 5}, gold(180)},
    {{"AS50", "Sniper", WeaponKind::Sniper, 1}, std::nullopt},
    {{"32A", "Sniper", WeaponKind::Sniper, 2}, cash(2500)},
    {{"ksr-29", "Sniper", WeaponKind::Sniper, 3}, gold(150)},
    {{"dragunov", "Sniper", WeaponKind::Sniper, 4}, cash(4000)},
    {{"msr-Elite", "Sniper", WeaponKind::Sniper, 5}, gold(220)},
}};

// Damage, bullets and range share one list per tier: entry L is the step from L to L + 1.
constexpr std::array<std::array<Price, kMaxStatLevel>, kTierCount> kStepPrices = {{
    {cash(300), cash(600), cash(900), gold(30), gold(40)},
    {cash(400), cash(700), cash(1000), gold(40), gold(60)},
    {cash(500), cash(900), cash(1200), gold(50), gold(70)},
    {cash(600), cash(1000), cash(1400), gold(60), gold(80)},
    {cash(700), cash(1200), cash(1500), gold(70), gold(100)},
}};

// The one burst step (0 to 1) of the rifle of each tier; snipers have none.
constexpr std::array<Price, kTierCount> kBurstPrices = {gold(30), gold(50), gold(80), gold(120), gold(150)};

// Starting levels of a bought or granted weapon, per kind, in WeaponStat order.
constexpr std::array<int, kStatCount> kRifleStart = {1, 0, 1, 1};
// A sniper starts with burst already at its maximum of 1, which is why no burst step is ever
// priced for it; a rifle starts at 0 and has that one step to buy.
constexpr std::array<int, kStatCount> kSniperStart = {1, 1, 1, 1};

// Indexed by `column(stat)`. The suffixes below spell the maxima out as text, so a changed maximum
// needs its suffix changed as well.
constexpr std::array<int, kStatCount> kMaxLevels = {kMaxStatLevel, 1, kMaxStatLevel, kMaxStatLevel};
constexpr std::array<std::string_view, kStatCount> kTextSuffixes = {"/5", "/1", "/5", "/5"};
constexpr std::array<WeaponStat, kStatCount> kStats = {WeaponStat::Damage, WeaponStat::BurstFire,
                                                       WeaponStat::Bullets, WeaponStat::Range};

// Five levels fill the bar: 5 * 0.2 is 1.0.
constexpr float kLevelFill = 0.2f;  // bar fraction per level of damage, bullets and range

// The kind is stored in the row, so packageDeal finds a package by its kind and the order of the
// rows does not matter.
struct PackageRow {
    PackageKind kind;
    PackageDeal deal;
};

constexpr std::array<PackageRow, 2> kPackages = {{
    {PackageKind::Fresher, {120, 2, 7, 10, 10}},
    {PackageKind::Luxury, {300, 5, 10, 30, 30}},
}};

// The number must have passed isWeaponNumber: weapon 1 is index 0, while 0 would wrap to a huge
// index.
const WeaponRow& row(int weaponNumber) { return kWeapons[static_cast<std::size_t>(weaponNumber - 1)]; }
std::size_t column(WeaponStat stat) { return static_cast<std::size_t>(stat); }

}  // namespace

std::optional<WeaponInfo> weaponInfo(int weaponNumber) {
    if (!isWeaponNumber(weaponNumber)) return std::nullopt;
    return row(weaponNumber).info;
}

bool ownership(const SettingsStore& store, int weaponNumber) {
    // This has to come before the key test, because below a missing key counts as owned and an
    // invalid number would pass as a weapon of the player's.
    if (!isWeaponNumber(weaponNumber)) return false;
    // A weapon number with no ownership key is one of the two owned from the start.
    const auto key = keys::ownershipKey(weaponNumber);
    return !key || store.getInt(*key) == 1;
}

// Price of the step from `currentLevel` to the next, or none when there is no such step. Weapon 8
// is tier 3, so its damage step from level 3 reads row 2, entry 3: 50 gold. At `kMaxStatLevel`
// nothing is left to buy.
std::optional<Price> upgradePrice(int weaponNumber, WeaponStat stat, int currentLevel) {
    if (!isWeaponNumber(weaponNumber)) return std::nullopt;
    const auto tier = static_cast<std::size_t>(row(weaponNumber).info.tier - 1);
    if (stat == WeaponStat::BurstFire) {
        // Only a rifle still at burst 0 has a step to sell.
        if (isSniper(weaponNumber) || currentLevel != 0) return std::nullopt;
        return kBurstPrices[tier];
    }
    if (currentLevel < 0 || currentLevel >= kMaxStatLevel) return std::nullopt;
    return kStepPrices[tier][static_cast<std::size_t>(currentLevel)];
}

// An empty result means either an invalid number or a weapon owned from the start; buyWeapon
// treats both as not for sale.
std::optional<Price> purchasePrice(int weaponNumber) {
    if (!isWeaponNumber(weaponNumber)) return std::nullopt;
    return row(weaponNumber).purchase;
}

int startingLevel(int weaponNumber, WeaponStat stat) {
    if (!isWeaponNumber(weaponNumber)) return 0;
    return (isRifle(weaponNumber) ? kRifleStart : kSniperStart)[column(stat)];
}

int maxLevel(int weaponNumber, WeaponStat stat) {
    if (!isWeaponNumber(weaponNumber)) return 0;
    return kMaxLevels[column(stat)];
}

// Damage at level 3 gives about 0.6. Burst has a single step, so a rifle's level is itself the
// fraction, and a sniper's bar is full whatever level is passed.
float statFill(int weaponNumber, WeaponStat stat, int level) {
    if (stat != WeaponStat::BurstFire) return static_cast<float>(level) * kLevelFill;
    return isSniper(weaponNumber) ? 1.0f : static_cast<float>(level);
}

// Rifle burst at 0 reads "0/1". A sniper's burst text ignores the level, in line with its full
// bar.
std::string statText(int weaponNumber, WeaponStat stat, int level) {
    if (stat == WeaponStat::BurstFire && isSniper(weaponNumber)) return "1/1";
    return std::to_string(level) + std::string(kTextSuffixes[column(stat)]);
}

// The search result is used without a check for a miss, so a new PackageKind needs its row in
// `kPackages` before it is asked for.
PackageDeal packageDeal(PackageKind package) {
    const auto it = std::find_if(kPackages.begin(), kPackages.end(),
                                 [package](const PackageRow& r) { return r.kind == package; });
    return it->deal;  // every PackageKind has its row
}

const char* currencyKey(Currency currency) { return currency == Currency::Gold ? keys::kGold : keys::kCash; }

// A stat without a key reads as level 0, the same as an invalid weapon number.
int readStatLevel(const SettingsStore& store, int weaponNumber, WeaponStat stat) {
    const auto key = statKey(weaponNumber, stat);
    return key ? store.getInt(*key) : 0;
}

// Takes the whole price or nothing. A balance equal to the price is enough: 120 gold pays for 120
// and leaves 0. On false the store is unchanged, and the caller can offer more of that currency.
bool spend(SettingsStore& store, const Price& price) {
    const char* key = currencyKey(price.currency);
    const int balance = store.getInt(key);
    if (balance < price.amount) return false;
    currency::add(store, key, -price.amount);
    return true;
}

// Overwrites whatever levels are stored, so it suits only a weapon just bought; buyWeapon turns
// away an owned weapon before reaching it.
void writeStartingLevels(SettingsStore& store, int weaponNumber) {
    for (WeaponStat stat : kStats) {
        if (const auto key = statKey(weaponNumber, stat)) store.setInt(*key, startingLevel(weaponNumber, stat));
    }
}

// The variant for granted weapons: with a start of 1, a stored 0 becomes 1 and a stored 3 stays 3.
// Running it twice changes nothing more.
void raiseToStartingLevels(SettingsStore& store, int weaponNumber) {
    for (WeaponStat stat : kStats) {
        const auto key = statKey(weaponNumber, stat);
        if (!key) continue;
        const int start = startingLevel(weaponNumber, stat);
        if (store.getInt(*key) < start) store.setInt(*key, start);
    }
}

}  // namespace qf

#pragma once
// The armory's weapon roster and upgrade model: ten weapons numbered 1..10 (1..5 assault
// rifles, 6..10 sniper rifles), what each costs, which stored key says it is owned, its four
// stat levels with their ranges and starting values, the price of every upgrade step, the
// two packages, and how a level is drawn as a bar and a text. Everything is fixed data; the
// upgrade screen and the weapon shop read it through these lookups and never spell a price
// or a key of their own. The catalogue-backed store is a separate system and shares only
// the currency keys with this one.
#include <optional>
#include <string>
#include <string_view>

#include "state/stored_keys.hpp"

namespace qf {

class SettingsStore;

using keys::WeaponStat;

/// Number of armory weapons; weapon numbers run 1..kWeaponCount.
inline constexpr int kWeaponCount = 10;
/// Weapons per kind: rifle k is weapon k, sniper k is weapon 5 + k.
inline constexpr int kWeaponsPerKind = 5;
/// Highest damage, bullets and range level.
inline constexpr int kMaxStatLevel = 5;

enum class WeaponKind { Rifle, Sniper };
enum class Currency { Cash, Gold };

/// A price in whole units of one currency.
struct Price {
    Currency currency = Currency::Cash;
    int amount = 0;
    bool operator==(const Price&) const = default;
};

/// The fixed facts of one weapon.
struct WeaponInfo {
    std::string_view name;      ///< display name ("mp5")
    std::string_view typeText;  ///< type text ("Assualt" or "Sniper", spelled so on purpose)
    WeaponKind kind = WeaponKind::Rifle;
    int tier = 1;               ///< upgrade price tier 1..5 (rifle k and sniper k share tier k)
};

/// The two packages of the shop.
enum class PackageKind { Fresher, Luxury };

/// What a package costs (always gold) and grants.
struct PackageDeal {
    int gold = 0;            ///< price in gold
    int rifle = 0;           ///< weapon number of the rifle granted
    int sniper = 0;          ///< weapon number of the sniper granted
    int grenades = 0;        ///< added to "gernade"
    int healthKits = 0;      ///< added to "health"
};

/// True for 1..10.
constexpr bool isWeaponNumber(int n) { return n >= 1 && n <= kWeaponCount; }
/// True for the assault rifles, 1..5.
constexpr bool isRifle(int n) { return n >= 1 && n <= kWeaponsPerKind; }
/// True for the sniper rifles, 6..10.
constexpr bool isSniper(int n) { return n > kWeaponsPerKind && n <= kWeaponCount; }

/// The fixed facts of weapon n, or nothing outside 1..10.
std::optional<WeaponInfo> weaponInfo(int weaponNumber);

/// True when the weapon is owned: always for 1 and 6, for the others when their ownership
/// key ("rifle2".."rifle5", "sniper2".."sniper5") holds exactly 1; false outside 1..10.
bool ownership(const SettingsStore& store, int weaponNumber);

/// statKey(weapon number, stat): the stored key of one stat level ("R1D".."S5R"); nothing
/// outside 1..10. It is the stored-key catalogue's own builder, brought in so the model
/// reads as one set (a using-declaration, so calls never turn ambiguous).
using keys::statKey;

/// Price of the step from `currentLevel` to `currentLevel + 1`, or nothing: for burst on a
/// sniper, for burst at any level but 0, for damage, bullets or range outside 0..4, and for
/// a weapon number outside 1..10.
std::optional<Price> upgradePrice(int weaponNumber, WeaponStat stat, int currentLevel);

/// Price of buying the weapon in the shop; nothing for 1 and 6 (owned from the start) and
/// outside 1..10.
std::optional<Price> purchasePrice(int weaponNumber);

/// The level a bought or granted weapon starts with: 1, except a rifle's burst, which is 0.
/// 0 outside 1..10.
int startingLevel(int weaponNumber, WeaponStat stat);

/// The highest level of a stat: 5 for damage, bullets and range, 1 for burst; 0 outside 1..10.
int maxLevel(int weaponNumber, WeaponStat stat);

/// The bar fill for a level: level x 0.2 for damage, bullets and range, the level itself for
/// a rifle's burst, and always full (1) for a sniper's burst. Not clamped: an odd stored level
/// gives an odd fill, as the screen shows what is stored.
float statFill(int weaponNumber, WeaponStat stat, int level);

/// The level text: the level then "/5", or then "/1" for a rifle's burst; "1/1" for a sniper's burst.
std::string statText(int weaponNumber, WeaponStat stat, int level);

/// The price and grants of a package.
PackageDeal packageDeal(PackageKind package);

/// The stored key of a currency ("cash" or "gold").
const char* currencyKey(Currency currency);

/// The stat level as stored (0 when missing or outside 1..10).
int readStatLevel(const SettingsStore& store, int weaponNumber, WeaponStat stat);

/// Subtracts the price from its currency when the balance is at least the amount and
/// returns true; otherwise writes nothing and returns false.
bool spend(SettingsStore& store, const Price& price);

/// Writes the starting levels of the weapon's four stats, overwriting what it had (a purchase).
void writeStartingLevels(SettingsStore& store, int weaponNumber);

/// Raises each stat of the weapon to at least its starting level and keeps any higher level
/// already bought (a package grant must not take bought upgrades away).
void raiseToStartingLevels(SettingsStore& store, int weaponNumber);

}  // namespace qf

/*
 * Builds the names of stored keys from level, star and weapon numbers, and answers which kind of
 * value a key holds. The builders check their numbers first and return none outside the range, so
 * a malformed key is never produced. The catalogue is put together once from the fixed table,
 * those builders and the weapon tables, and the kind lookup searches that list.
 */
#include "state/stored_keys.hpp"

#include <algorithm>
#include <array>

namespace qf::keys {
namespace {

// Sizes both weapon tables and bounds the weapon check. Raising it without adding rows still
// compiles: the new entries are empty strings, which the stat lookup would return as keys.
constexpr int kWeaponTotal = 10;

// Row w - 1 holds the stat keys of weapon w, in WeaponStat order.
constexpr std::array<std::array<std::string_view, 4>, kWeaponTotal> kStatKeys = {{
    {"R1D", "R1B", "R1Bu", "R1R"},
    {"R2D", "R2B", "R2Bu", "R2R"},
    {"R3D", "R3B", "R3Bu", "R3R"},
    {"R4D", "R4B", "R4Bu", "R4R"},
    {"R5D", "R5B", "R5Bu", "R5R"},
    {"S1D", "S1B", "S1Bu", "S1R"},
    {"S2D", "S2B", "S2Bu", "S2R"},
    {"S3D", "S3B", "S3Bu", "S3R"},
    {"S4D", "S4B", "S4Bu", "S4R"},
    {"S5D", "S5B", "S5Bu", "S5R"},
}};

// Entry w - 1 is the ownership key of weapon w; empty for the two weapons owned from the start.
constexpr std::array<std::string_view, kWeaponTotal> kOwnershipKeys = {
    "", "rifle2", "rifle3", "rifle4", "rifle5", "", "sniper2", "sniper3", "sniper4", "sniper5",
};

struct FixedKey {
    const char* key;
    StoredKind kind;
};

// A new constant in the header needs an entry here too, or the kind lookup returns none for it.
// The array's size follows from the entries.
constexpr std::array kFixedKeys = {
    FixedKey{kLevelCount, StoredKind::Int},     FixedKey{kChapter, StoredKind::Int},
    FixedKey{kInGame, StoredKind::Int},         FixedKey{kTotalEnemies, StoredKind::Int},
    FixedKey{kEnemyKilled, StoredKind::Int},    FixedKey{kPlayerKill, StoredKind::Int},
    FixedKey{kDeath, StoredKind::Int},          FixedKey{kStar2, StoredKind::Int},
    FixedKey{kStar3, StoredKind::Int},          FixedKey{kHeadShots, StoredKind::Int},
    FixedKey{kTime, StoredKind::Int},           FixedKey{kPlayerHealth, StoredKind::Float},
    FixedKey{kPlayerMax, StoredKind::Float},    FixedKey{kOneShot, StoredKind::Int},
    FixedKey{kGold, StoredKind::Int},           FixedKey{kCash, StoredKind::Int},
    FixedKey{kEnergy, StoredKind::Int},         FixedKey{kGernade, StoredKind::Int},
    FixedKey{kHealth, StoredKind::Int},         FixedKey{kPrimaryWeapon, StoredKind::Int},
    FixedKey{kSecondaryWeapon, StoredKind::Int}, FixedKey{kRifle, StoredKind::Int},
    FixedKey{kWeaponStore, StoredKind::Int},    FixedKey{kSound, StoredKind::Int},
    FixedKey{kMusic, StoredKind::Int},          FixedKey{kMouseSensitivity, StoredKind::Float},
    FixedKey{kMouseS, StoredKind::Float},       FixedKey{kOncer, StoredKind::Int},
    FixedKey{kStartReward, StoredKind::Int},    FixedKey{kRated, StoredKind::Int},
    FixedKey{kEnergyTime, StoredKind::String},  FixedKey{kSpin, StoredKind::Int},
    FixedKey{kSpinTime, StoredKind::String},    FixedKey{kRoze, StoredKind::Int},
    FixedKey{kStaticAllow, StoredKind::Int},    FixedKey{kVideoAllow, StoredKind::Int},
    FixedKey{kFirstXml, StoredKind::Int},       FixedKey{kPersistent, StoredKind::String},
    FixedKey{kMissionMode, StoredKind::Int},    FixedKey{kAdaptiveResolutionOff, StoredKind::Int},
    FixedKey{kAdaptiveResolutionScale, StoredKind::Float},
};

bool isWeaponNumber(int weaponNumber) { return weaponNumber >= 1 && weaponNumber <= kWeaponTotal; }

// The order is fixed keys, 29 level keys, 90 star keys, 40 stat keys, then 8 ownership keys.
std::vector<StoredKeyInfo> buildCatalogue() {
    std::vector<StoredKeyInfo> out;
    for (const FixedKey& fixed : kFixedKeys) out.push_back({fixed.key, fixed.kind});
    for (int n = 1; n <= kLevelTotal; ++n) {
        // The last pass, n = 30, gets none from the builder and adds nothing.
        if (auto key = levelKey(n)) out.push_back({*key, StoredKind::Int});
    }
    for (int n = 1; n <= kLevelTotal; ++n) {
        // Dereferenced unchecked because both loops stay inside the ranges the builder accepts;
        // widening a loop alone would dereference an empty optional.
        for (int k = 1; k <= kStarsPerLevel; ++k) out.push_back({*starKey(n, k), StoredKind::Int});
    }
    for (const auto& row : kStatKeys) {
        for (std::string_view key : row) out.push_back({std::string(key), StoredKind::Int});
    }
    for (std::string_view key : kOwnershipKeys) {
        if (!key.empty()) out.push_back({std::string(key), StoredKind::Int});
    }
    return out;
}

}  // namespace

std::optional<std::string> levelKey(int n) {
    if (n < 1 || n >= kLevelTotal) return std::nullopt;
    return "level" + std::to_string(n);
}

std::optional<std::string> starKey(int n, int k) {
    if (!isLevelNumber(n) || k < 1 || k > kStarsPerLevel) return std::nullopt;
    return "L" + std::to_string(n) + "S" + std::to_string(k);
}

std::optional<std::string> statKey(int weaponNumber, WeaponStat stat) {
    if (!isWeaponNumber(weaponNumber)) return std::nullopt;
    const auto column = static_cast<std::size_t>(stat);
    // An enum can hold a value outside its named ones, so the column is checked before indexing.
    // Weapon 7 with Bullets reads row 6, column 2: "S2Bu".
    if (column >= kStatKeys[0].size()) return std::nullopt;
    return std::string(kStatKeys[static_cast<std::size_t>(weaponNumber - 1)][column]);
}

std::optional<std::string> ownershipKey(int weaponNumber) {
    if (!isWeaponNumber(weaponNumber)) return std::nullopt;
    std::string_view key = kOwnershipKeys[static_cast<std::size_t>(weaponNumber - 1)];
    // Weapons 1 and 6 stop here, so callers get none instead of an empty key.
    if (key.empty()) return std::nullopt;
    return std::string(key);
}

const std::vector<StoredKeyInfo>& allKeys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<StoredKeyInfo> catalogue = buildCatalogue();
    return catalogue;
}

std::optional<StoredKind> kindOf(std::string_view key) {
    const auto& catalogue = allKeys();
    // A linear, case-sensitive search: "Rifle" is found as an Int, while "rifle" matches nothing.
    auto it = std::find_if(catalogue.begin(), catalogue.end(),
                           [key](const StoredKeyInfo& info) { return info.key == key; });
    if (it == catalogue.end()) return std::nullopt;
    return it->kind;
}

}  // namespace qf::keys

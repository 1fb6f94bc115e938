/*
 * Pins down the names under which progress, weapons and settings are stored, since a changed name
 * would no longer find values saved under the old one. The first tests call the functions that
 * build a key from numbers and check that they return no key outside their ranges. The later ones
 * walk the catalogue of all keys, pick out families by the shape of the name, and compare them
 * with lists written out in full. Because those lists do not come from the builders, a mistake in
 * a builder cannot hide in the expected values.
 */
#include "state/stored_keys.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace qf::keys {
namespace {

// `built` holds the result of a builder call made while the table is being set up, so calls with
// different parameters can share one loop. An empty optional on either side means that there is no
// key.
struct BuilderCase {
    const char* reason;
    std::optional<std::string> built;
    std::optional<std::string> expected;
};

TEST(StoredKeys, BuildersAtTheEdgesOfTheirRanges) {
    // Weapons are numbered 1 to 10 across both kinds: 1 to 5 are rifles and 6 to 10 are snipers,
    // which start again at 1 in the key. Weapon 7 is thus sniper 2 and its ownership key is
    // "sniper2". The first of each kind, weapons 1 and 6, has stat keys but no ownership key.
    const BuilderCase cases[] = {
        {"first level key", levelKey(1), "level1"},
        {"last level key", levelKey(29), "level29"},
        {"winning level 30 unlocks nothing", levelKey(30), std::nullopt},
        {"no level 0", levelKey(0), std::nullopt},
        {"negative level", levelKey(-1), std::nullopt},
        {"first star key", starKey(1, 1), "L1S1"},
        {"two-digit level", starKey(10, 2), "L10S2"},
        {"last star key", starKey(30, 3), "L30S3"},
        {"no star 0", starKey(5, 0), std::nullopt},
        {"no star 4", starKey(5, 4), std::nullopt},
        {"no level 31 stars", starKey(31, 1), std::nullopt},
        {"no level 0 stars", starKey(0, 1), std::nullopt},
        {"rifle 1 damage", statKey(1, WeaponStat::Damage), "R1D"},
        {"rifle 5 bullets (two letters)", statKey(5, WeaponStat::Bullets), "R5Bu"},
        {"sniper 1 is weapon 6", statKey(6, WeaponStat::BurstFire), "S1B"},
        {"sniper 5 range is the last", statKey(10, WeaponStat::Range), "S5R"},
        {"no weapon 0", statKey(0, WeaponStat::Damage), std::nullopt},
        {"no weapon 11", statKey(11, WeaponStat::Damage), std::nullopt},
        {"rifle 1 is owned from the start", ownershipKey(1), std::nullopt},
        {"first rifle to buy", ownershipKey(2), "rifle2"},
        {"last rifle", ownershipKey(5), "rifle5"},
        {"sniper 1 is owned from the start", ownershipKey(6), std::nullopt},
        {"first sniper to buy", ownershipKey(7), "sniper2"},
        {"last sniper", ownershipKey(10), "sniper5"},
        {"no weapon 11 to own", ownershipKey(11), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected) << c.reason;
}

// The range is wider than that of the level keys: 30 is a level and has star keys, but
// levelKey(30) gives nothing.
TEST(StoredKeys, LevelNumbersAreOneToThirty) {
    EXPECT_FALSE(isLevelNumber(0));
    EXPECT_TRUE(isLevelNumber(1));
    EXPECT_TRUE(isLevelNumber(30));
    EXPECT_FALSE(isLevelNumber(31));
}

// Keeps the catalogue's order and any repeats, so comparing the result with a list checks order
// and count as well as the names.
std::vector<std::string> keysMatching(bool (*pred)(const std::string&)) {
    std::vector<std::string> out;
    for (const auto& info : allKeys()) {
        if (pred(info.key)) out.push_back(info.key);
    }
    return out;
}

// The length check comes first because key[5] is read afterwards. The digit after "level" keeps
// out names that merely begin with that word. The cast is needed because isdigit is undefined for
// negative char values.
bool looksLikeLevelKey(const std::string& key) {
    return key.size() > 5 && key.rfind("level", 0) == 0 && std::isdigit(static_cast<unsigned char>(key[5]));
}

// Four characters is the shortest form, as in "L1S1". The test is loose on purpose of the
// comparison: a key such as "L31S1" would match too, and so would show up as an extra entry
// against the full list.
bool looksLikeStarKey(const std::string& key) {
    return key.size() >= 4 && key[0] == 'L' && std::isdigit(static_cast<unsigned char>(key[1])) &&
           key.find('S') != std::string::npos;
}

TEST(StoredKeys, CatalogueHoldsExactlyTheTwentyNineLevelKeys) {
    const std::vector<std::string> expected = {
        "level1",  "level2",  "level3",  "level4",  "level5",  "level6",  "level7",  "level8",
        "level9",  "level10", "level11", "level12", "level13", "level14", "level15", "level16",
        "level17", "level18", "level19", "level20", "level21", "level22", "level23", "level24",
        "level25", "level26", "level27", "level28", "level29"};
    // Equality of the vectors fails on a missing key, an extra one such as "level30", or a
    // different order.
    EXPECT_EQ(keysMatching(looksLikeLevelKey), expected);
}

TEST(StoredKeys, CatalogueHoldsExactlyTheNinetyStarKeys) {
    const std::vector<std::string> expected = {
        "L1S1",  "L1S2",  "L1S3",  "L2S1",  "L2S2",  "L2S3",  "L3S1",  "L3S2",  "L3S3",  "L4S1",
        "L4S2",  "L4S3",  "L5S1",  "L5S2",  "L5S3",  "L6S1",  "L6S2",  "L6S3",  "L7S1",  "L7S2",
        "L7S3",  "L8S1",  "L8S2",  "L8S3",  "L9S1",  "L9S2",  "L9S3",  "L10S1", "L10S2", "L10S3",
        "L11S1", "L11S2", "L11S3", "L12S1", "L12S2", "L12S3", "L13S1", "L13S2", "L13S3", "L14S1",
        "L14S2", "L14S3", "L15S1", "L15S2", "L15S3", "L16S1", "L16S2", "L16S3", "L17S1", "L17S2",
        "L17S3", "L18S1", "L18S2", "L18S3", "L19S1", "L19S2", "L19S3", "L20S1", "L20S2", "L20S3",
        "L21S1", "L21S2", "L21S3", "L22S1", "L22S2", "L22S3", "L23S1", "L23S2", "L23S3", "L24S1",
        "L24S2", "L24S3", "L25S1", "L25S2", "L25S3", "L26S1", "L26S2", "L26S3", "L27S1", "L27S2",
        "L27S3", "L28S1", "L28S2", "L28S3", "L29S1", "L29S2", "L29S3", "L30S1", "L30S2", "L30S3"};
    // Thirty levels with three stars each make 90 keys, ordered by level number and then by star,
    // so "L2S1" comes before "L10S1".
    EXPECT_EQ(keysMatching(looksLikeStarKey), expected);
}

TEST(StoredKeys, CatalogueNamesEachKeyOnceWithItsKind) {
    std::set<std::string> seen;
    // insert gives false in `second` when the key is already in the set, so the message names the
    // repeated key.
    for (const auto& info : allKeys()) EXPECT_TRUE(seen.insert(info.key).second) << info.key << " twice";

    struct KindCase {
        const char* key;
        std::optional<StoredKind> kind;
    };
    // An empty kind means the name is not in the catalogue at all. Names must match exactly, in
    // spelling and in case: "Rifle" and "rifle2" are separate entries with separate uses.
    const KindCase cases[] = {
        {"gernade", StoredKind::Int},            // the misspelling is the real key
        {"grenade", std::nullopt},               // ...and the right spelling is not one
        {"MouseSensitivity", StoredKind::Float},
        {"energyTime", StoredKind::String},
        {"persistent", StoredKind::String},
        {"Rifle", StoredKind::Int},              // the upgrade screen's weapon...
        {"rifle2", StoredKind::Int},             // ...is not the ownership key
        {"R3Bu", StoredKind::Int},
        {"levelcount", std::nullopt},            // keys are case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(kindOf(c.key), c.kind) << c.key;
}

}  // namespace
}  // namespace qf::keys

// The limb table pinned row by row: each tag's limb id, its multiplier and own health with
// their defaults, its severing switch and weapon threshold, and the healing ids.
#include "damage/damage_world.hpp"

namespace qf {
namespace {

using C = CharacterSetup;

TEST(LimbTable, EachTagSelectsItsRowWithTheDefaultsOfItsFields) {
    struct Case {
        const char* tag;
        int id;
        float multiplier;  // the default of the row's multiplier field
        float health;      // the default of its own health, 0 for none
        bool C::*dismember;
        int C::*threshold;
        int healingId;  // -1: no own health
    };
    const Case cases[] = {
        {"Head", 0, 5.0f, 25, &C::useHeadDismember, &C::weaponTypeForHead, 0},
        {"RightHand", 1, 0.3f, 25, &C::useBodyDismember, &C::weaponTypeForLimbs, 1},
        {"LeftHand", 2, 0.3f, 25, &C::useBodyDismember, &C::weaponTypeForLimbs, 2},
        {"RightLeg", 3, 0.5f, 100, &C::useBodyDismember, &C::weaponTypeForLimbs, 3},
        {"LeftLeg", 4, 0.5f, 100, &C::useBodyDismember, &C::weaponTypeForLimbs, 4},
        {"RightUpper", 5, 0.5f, 50, &C::useBodyDismember, &C::weaponTypeForLimbs, 5},
        {"LeftUpper", 6, 0.5f, 50, &C::useBodyDismember, &C::weaponTypeForLimbs, 6},
        {"RightForeArm", 7, 0.5f, 50, &C::useBodyDismember, &C::weaponTypeForLimbs, 7},
        {"LeftForeArm", 8, 0.5f, 50, &C::useBodyDismember, &C::weaponTypeForLimbs, 8},
        {"UpperBody", 9, 1.0f, 0, &C::useBodyDismember, &C::weaponTypeForBody, -1},
        {"LowerBody", 10, 1.0f, 0, nullptr, nullptr, -1},
        {"Extra1", 11, 1.0f, 100, &C::useBodyDismember, &C::weaponTypeForLimbs, 9},
        {"Extra4", 14, 1.0f, 100, &C::useBodyDismember, &C::weaponTypeForLimbs, 12},
        {"Critical", 15, 10.0f, 0, nullptr, nullptr, -1},
        {"Untagged", 20, 1.0f, 0, nullptr, nullptr, -1},
        {"head", 20, 1.0f, 0, nullptr, nullptr, -1},  // tags are exact
        {"", 20, 1.0f, 0, nullptr, nullptr, -1},
    };
    const CharacterSetup defaults;
    for (const Case& c : cases) {
        const limb_table::Row& row = limb_table::lookup(c.tag);
        EXPECT_EQ(row.id, c.id) << c.tag;
        EXPECT_FLOAT_EQ(defaults.*row.multiplier, c.multiplier) << c.tag;
        EXPECT_FLOAT_EQ(row.health != nullptr ? defaults.*row.health : 0.0f, c.health) << c.tag;
        if (row.health != nullptr) {
            EXPECT_FLOAT_EQ(defaults.*row.maxHealth, c.health) << c.tag << ": max";
        }
        EXPECT_EQ(row.dismember, c.dismember) << c.tag;
        EXPECT_EQ(row.threshold, c.threshold) << c.tag;
        if (c.healingId >= 0) {
            EXPECT_EQ(limb_table::byHealingId(c.healingId), &row) << c.tag;
        }
    }
    EXPECT_EQ(limb_table::byId(16), nullptr) << "ids 16 to 19 are never produced";
    EXPECT_EQ(limb_table::byHealingId(13), nullptr);
}

}  // namespace
}  // namespace qf

// The limb table and its readers.
#include "damage/limb_table.hpp"

#include <array>

namespace qf::limb_table {
namespace {

using C = CharacterSetup;

// Holds the one table that ties a limb id and tag to the CharacterSetup fields of that part, and
// the functions that search it. Entries are pointers to members, so a row names fields and needs a
// character to give values; rows may share one, as both hands share handMultiplier. Readers must
// test for nullptr: UpperBody has a severing switch but no own health, LowerBody has a group but
// no switch, Critical has only its multiplier. Initialisers are positional, and swapping health
// with maxHealth would still compile. Healing ids are counted from the row order.
constexpr Row kRows[] = {
    {0, "Head", &C::headMultiplier, &C::headHealth, &C::maxHeadHealth,
     &C::useHeadDismember, &C::weaponTypeForHead,
     &C::head, &C::headColliders, &C::headOff, &C::headModel,
     "head", "headColliders", "headOff", "headModel",
     "headHealth", "maxHeadHealth"},
    {1, "RightHand", &C::handMultiplier, &C::rightHandHealth, &C::maxRightHandHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::rightHands, &C::rightHandColliders, &C::rightHandOff, &C::rightHandModel,
     "rightHands", "rightHandColliders", "rightHandOff", "rightHandModel",
     "rightHandHealth", "maxRightHandHealth"},
    {2, "LeftHand", &C::handMultiplier, &C::leftHandHealth, &C::maxLeftHandHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::leftHands, &C::leftHandColliders, &C::leftHandOff, &C::leftHandModel,
     "leftHands", "leftHandColliders", "leftHandOff", "leftHandModel",
     "leftHandHealth", "maxLeftHandHealth"},
    {3, "RightLeg", &C::legMultiplier, &C::rightLegHealth, &C::maxRightLegHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::rightLegs, &C::rightLegColliders, &C::rightLegOff, &C::rightLegModel,
     "rightLegs", "rightLegColliders", "rightLegOff", "rightLegModel",
     "rightLegHealth", "maxRightLegHealth"},
    {4, "LeftLeg", &C::legMultiplier, &C::leftLegHealth, &C::maxLeftLegHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::leftLegs, &C::leftLegColliders, &C::leftLegOff, &C::leftLegModel,
     "leftLegs", "leftLegColliders", "leftLegOff", "leftLegModel",
     "leftLegHealth", "maxLeftLegHealth"},
    {5, "RightUpper", &C::armMultiplier, &C::rightUpperArmHealth, &C::maxRightUpperArmHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::rightUpperArm, &C::rightUpperArmColliders, &C::rightUpperOff, &C::rightUpperArmModel,
     "rightUpperArm", "rightUpperArmColliders", "rightUpperOff", "rightUpperArmModel",
     "rightUpperArmHealth", "maxRightUpperArmHealth"},
    {6, "LeftUpper", &C::armMultiplier, &C::leftUpperArmHealth, &C::maxLeftUpperArmHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::leftUpperArm, &C::leftUpperArmColliders, &C::leftUpperOff, &C::leftUpperArmModel,
     "leftUpperArm", "leftUpperArmColliders", "leftUpperOff", "leftUpperArmModel",
     "leftUpperArmHealth", "maxLeftUpperArmHealth"},
    {7, "RightForeArm", &C::armMultiplier, &C::rightForArmHealth, &C::maxRightForArmHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::rightForArm, &C::rightForArmColliders, &C::rightForArmOff, &C::rightForArmModel,
     "rightForArm", "rightForArmColliders", "rightForArmOff", "rightForArmModel",
     "rightForArmHealth", "maxRightForArmHealth"},
    {8, "LeftForeArm", &C::armMultiplier, &C::leftForArmHealth, &C::maxLeftForArmHealth,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::leftForArm, &C::leftForArmColliders, &C::leftForArmOff, &C::leftForArmModel,
     "leftForArm", "leftForArmColliders", "leftForArmOff", "leftForArmModel",
     "leftForArmHealth", "maxLeftForArmHealth"},
    {9, "UpperBody", &C::bodyMultiplier, nullptr, nullptr,
     &C::useBodyDismember, &C::weaponTypeForBody,
     &C::upperBody, &C::upperBodyColliders, &C::upperBodyOff, &C::upperBodyModel,
     "upperBody", "upperBodyColliders", "upperBodyOff", "upperBodyModel",
     nullptr, nullptr},
    {10, "LowerBody", &C::bodyMultiplier, nullptr, nullptr,
     nullptr, nullptr,
     &C::lowerBody, &C::lowerBodyColliders, &C::lowerBodyOff, nullptr,
     "lowerBody", "lowerBodyColliders", "lowerBodyOff", nullptr,
     nullptr, nullptr},
    {11, "Extra1", &C::extra1Multiplier, &C::extra1Health, &C::maxExtra1Health,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::extra1, &C::extra1Colliders, &C::extra1Off, &C::extra1Model,
     "extra1", "extra1Colliders", "extra1Off", "extra1Model",
     "extra1Health", "maxExtra1Health"},
    {12, "Extra2", &C::extra2Multiplier, &C::extra2Health, &C::maxExtra2Health,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::extra2, &C::extra2Colliders, &C::extra2Off, &C::extra2Model,
     "extra2", "extra2Colliders", "extra2Off", "extra2Model",
     "extra2Health", "maxExtra2Health"},
    {13, "Extra3", &C::extra3Multiplier, &C::extra3Health, &C::maxExtra3Health,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::extra3, &C::extra3Colliders, &C::extra3Off, &C::extra3Model,
     "extra3", "extra3Colliders", "extra3Off", "extra3Model",
     "extra3Health", "maxExtra3Health"},
    {14, "Extra4", &C::extra4Multiplier, &C::extra4Health, &C::maxExtra4Health,
     &C::useBodyDismember, &C::weaponTypeForLimbs,
     &C::extra4, &C::extra4Colliders, &C::extra4Off, &C::extra4Model,
     "extra4", "extra4Colliders", "extra4Off", "extra4Model",
     "extra4Health", "maxExtra4Health"},
    {15, "Critical", &C::criticalMultiplier, nullptr, nullptr,
     nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {20, "", &C::bodyMultiplier, nullptr, nullptr,
     nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr},
};
// Index of the fallback row, 16 for the 17 rows here. It is taken by position, so the row with id
// 20 must stay last and a new part goes above it.
constexpr std::size_t kNoneRow = std::size(kRows) - 1;

}  // namespace

// The span includes Critical and the fallback row, whose group pointers are nullptr. It views a
// static array, so it stays valid for the whole run.
std::span<const Row> rows() { return kRows; }

// The comparison is exact, so "head" does not match "Head" and gets the id 20 row with
// bodyMultiplier. The result needs no null check, but the pointers inside the row do.
const Row& lookup(const std::string& tag) {
    for (std::size_t i = 0; i < kNoneRow; ++i) {
        if (tag == kRows[i].tag) return kRows[i];
    }
    return kRows[kNoneRow];
}

// Searches the id field instead of indexing, because ids and positions part after 15: id 20 sits
// at index 16. Ids 16 to 19 give nullptr, while 20 finds the fallback row.
const Row* byId(int id) {
    for (const Row& row : kRows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Healing ids equal limb ids up to 8, then fall two behind because UpperBody and LowerBody have no
// own health: healing id 9 is Extra1, limb id 11, and 12 is Extra4. Adding, removing or moving a
// row with health shifts the healing ids after it.
const Row* byHealingId(int healingId) {
    int next = 0;
    for (const Row& row : kRows) {
        if (row.health == nullptr) continue;
        // The count goes up after the comparison, so the first row with health answers to 0.
        if (next++ == healingId) return &row;
    }
    // Negative ids and ids from 13 up end here.
    return nullptr;
}

}  // namespace qf::limb_table

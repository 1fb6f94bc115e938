#pragma once
// The limb table: which tag selects which limb id, and which of a character's fields each
// part uses (multiplier, own health, severing switch, weapon threshold, objects, collision
// shapes, severed flag, model). One constexpr table, read by lookup and by the reflection.
#include <span>
#include <string>

#include "damage/character_setup.hpp"

namespace qf::limb_table {

struct Row {
    int id;
    const char* tag;
    float CharacterSetup::*multiplier;
    float CharacterSetup::*health;     ///< nullptr: no own health
    float CharacterSetup::*maxHealth;  ///< nullptr: no own health
    bool CharacterSetup::*dismember;   ///< the severing switch; nullptr: never severed by damage
    int CharacterSetup::*threshold;    ///< the weapon threshold; nullptr with no switch
    // The part's group; nullptr for Critical and untagged hits.
    CharacterSetup::Objects CharacterSetup::*objects;
    CharacterSetup::Colliders CharacterSetup::*colliders;
    bool CharacterSetup::*severed;
    Ref<GameObject> CharacterSetup::*model;  ///< nullptr for the lower body
    // Scene-data names of the group's fields.
    const char* objectsName;
    const char* collidersName;
    const char* severedName;
    const char* modelName;
    const char* healthName;     ///< nullptr: no own health
    const char* maxHealthName;
};

/// Rows 0..15 in limb id order (ids 0..15), then the row of limb id 20.
std::span<const Row> rows();
/// The row of a tag; the limb id 20 row for a tag outside the table (or none).
const Row& lookup(const std::string& tag);
/// The row of a limb id, or nullptr.
const Row* byId(int id);
/// The part health fields in healing id order (0..12): the rows with an own health.
const Row* byHealingId(int healingId);

}  // namespace qf::limb_table

/*
 * Fills a bare TypeRegistry with the sixteen damage components, each under its class name, for
 * callers that need the types without the content rules that registerDamage adds as well.
 */
#include "damage/damage_types.hpp"

#include "damage/character_movement.hpp"
#include "damage/character_setup.hpp"
#include "damage/demo_hub.hpp"
#include "damage/healing.hpp"
#include "damage/limb.hpp"
#include "damage/limb_blood_fx.hpp"
#include "damage/menu_healing.hpp"
#include "damage/mine_field.hpp"
#include "damage/ragdoll_logic.hpp"
#include "damage/shoot.hpp"
#include "damage/spawn.hpp"

namespace qf {

// The includes above are needed because add is instantiated with each class. A component left out
// here stays unknown to a registry filled only by this function.
void registerDamageTypes(TypeRegistry& registry) {
    registry.add<CharacterSetup>("CharacterSetup");
    registry.add<RagdollLogic>("RagdollLogic");
    registry.add<Limb>("Limb");
    registry.add<LimbBloodFX>("LimbBloodFX");
    registry.add<DestroyLimb>("DestroyLimb");
    registry.add<HealingEvents>("HealingEvents");
    registry.add<HealingStarterScript>("HealingStarterScript");
    registry.add<MenuHealing>("MenuHealing");
    registry.add<Shoot>("Shoot");
    registry.add<Spawn>("Spawn");
    registry.add<MineLevelManager>("MineLevelManager");
    registry.add<MineScript>("MineScript");
    registry.add<ExplodeCharacter>("ExplodeCharacter");
    registry.add<MineWin>("MineWin");
    registry.add<CharacterMovement>("CharacterMovement");
    registry.add<DemoHub>("DemoHub");
}

}  // namespace qf

// The damage folder's component types.
#include "damage/damage_registration.hpp"

#include "damage/character_movement.hpp"
#include "damage/character_setup.hpp"
#include "damage/damage_content_rules.hpp"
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

// The list of sixteen types matches the one in registerDamageTypes, so a new component has to be
// added to both to keep them equal.
void registerDamage(Registration& into) {
    TypeRegistry& types = into.types;
    // The strings are written out by hand and do not follow a renamed class. Scene data refers to
    // these names, so changing one breaks the data that uses it.
    types.add<CharacterSetup>("CharacterSetup");
    types.add<RagdollLogic>("RagdollLogic");
    types.add<Limb>("Limb");
    types.add<LimbBloodFX>("LimbBloodFX");
    types.add<DestroyLimb>("DestroyLimb");
    types.add<HealingEvents>("HealingEvents");
    types.add<HealingStarterScript>("HealingStarterScript");
    types.add<MenuHealing>("MenuHealing");
    types.add<Shoot>("Shoot");
    types.add<Spawn>("Spawn");
    types.add<MineLevelManager>("MineLevelManager");
    types.add<MineScript>("MineScript");
    types.add<ExplodeCharacter>("ExplodeCharacter");
    types.add<MineWin>("MineWin");
    types.add<CharacterMovement>("CharacterMovement");
    types.add<DemoHub>("DemoHub");
    // The rules go to into.rules, apart from the types. They examine CharacterSetup and Limb
    // objects, both registered above.
    addDamageContentRules(into.rules);
}

}  // namespace qf

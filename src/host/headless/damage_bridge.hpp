#pragma once
// The scenario's way into the damage system: hits on a character's tagged body parts and its
// explosion, through the character's own ApplyDamage and ExplodeBody, as the demonstration
// drivers call them.
#include "host/headless/scenario_kits.hpp"

namespace qf {

class Runtime;

/// Sets the damage hooks of `kits` over `runtime` (which must outlive them):
/// - hitLimb(TAG, DAMAGE, WEAPONTYPE): ApplyDamage(DAMAGE, part, WEAPONTYPE, (0, 0, 1), the
///   main camera's position, or the origin without one) on the first active, enabled
///   CharacterSetup (depth-first scene order), where part is the first object under it
///   (depth-first, hidden ones too: a severed part can be hit again) tagged TAG; fails, doing
///   nothing, when there is no character or no such part;
/// - explodeCharacter: ExplodeBody(its position, (0, 0, 1)) on that character.
/// Each call runs inside the runtime's failure guard.
void addDamageScenarioHooks(Runtime& runtime, ScenarioKits& kits);

}  // namespace qf

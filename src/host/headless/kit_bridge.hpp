#pragma once
// The headless host's way into the two kits: the scenario commands that set the touch input a
// session's runtime reads (host/session/session_input.hpp) and that act through the shooter
// kit's own damage and hit paths, so the game's hooks inside the kit run exactly as in play.
#include "host/headless/scenario_kits.hpp"

namespace qf {

class Runtime;
class TouchInput;

/// The scenario's kit hooks over one runtime and its touch input (both must outlive them):
/// - key, button, axis, pointer: touch-input state from the next frame on;
/// - killEnemies(N): the first N live enemies (depth-first scene order) each take their hit
///   points + 1 through their EnemyDamageReceiver; fails, doing nothing, with fewer alive;
/// - shootEnemy: a ray from the current weapon's muzzle (else the main camera) toward the
///   body of the nearest live enemy; the hit goes to FpsWeapon::processHit; fails when the
///   ray reaches no live enemy;
/// - hurtPlayer(X), killPlayer: FpsPlayer::applyDamage with X, or with its hit points;
/// - enemiesAlive: live EnemyDamageReceivers on shown objects.
/// Each kit call runs inside the runtime's failure guard, as a button's would.
ScenarioKits kitScenarioHooks(Runtime& runtime, TouchInput& input);

}  // namespace qf

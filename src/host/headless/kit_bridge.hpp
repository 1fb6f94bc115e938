#pragma once
// The headless host's way into the two kits: the touch input a session's runtime reads, and
// the scenario commands that act through the shooter kit's own damage and hit paths, so the
// game's hooks inside the kit run exactly as in play.
#include <memory>

#include "host/headless/scenario_kits.hpp"

namespace qf {

class Runtime;
class TouchInput;

/// Makes the touch input of a session: at rest (no axis, button, key or pointer held).
std::unique_ptr<TouchInput> makeTouchInput();

/// Starts every frame of `runtime` with `input.beginFrame()`, before whatever input hook was
/// installed already (that one still runs, and sees this frame's state). `input` must outlive
/// the runtime's frames.
void attachTouchInput(Runtime& runtime, TouchInput& input);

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

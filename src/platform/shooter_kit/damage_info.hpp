#pragma once
// One hit on a whole character, as the kit's damage receivers take it.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/handle.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace qf {

/// One hit on a whole character.
struct DamageInfo {
    float damage = 0.0f;
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< attack direction
    Vec3 attackerPosition{0.0f};
    Ref<GameObject> attacker;
    bool fromPlayer = false;
    bool explosion = false;
    Ref<GameObject> hitBody;  ///< the body part hit, if any
    float bodyForce = 0.0f;   ///< impulse given to the hit body on death
};

}  // namespace qf

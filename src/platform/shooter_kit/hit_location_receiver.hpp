#pragma once
// The kit's hit location (head, limb) that forwards damage to its character.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"

namespace qf {

/// A hit location (head, limb) that forwards damage to its character.
class HitLocationReceiver : public Component {
public:
    Ref<EnemyDamageReceiver> character;
    float multiplier = 1.0f;
    /// Forwards damage x multiplier to the character, with this object as the hit body.
    void applyDamage(float damage, Vec3 direction, Vec3 attackerPosition, Ref<GameObject> attacker,
                     bool fromPlayer, bool explosion);
    static void reflect(TypeBuilder<HitLocationReceiver>& t);
};

}  // namespace qf

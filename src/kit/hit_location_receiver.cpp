// HitLocationReceiver: a head or limb that passes its damage, scaled, to its character.
#include "platform/log.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"

namespace qf {

void HitLocationReceiver::applyDamage(float damage, Vec3 direction, Vec3 attackerPosition, Ref<GameObject> attacker,
                                      bool fromPlayer, bool explosion) {
    EnemyDamageReceiver* whole = character.get();
    if (whole == nullptr) {
        log::warning("{}: HitLocationReceiver has no character; the hit is lost", gameObject().path());
        return;
    }
    // No body force: the signature carries none, and a limb hit needs no extra throw.
    whole->applyDamage(DamageInfo{damage * multiplier, direction, attackerPosition, std::move(attacker), fromPlayer,
                                  explosion, Ref<GameObject>(&gameObject()), 0.0f});
}

void HitLocationReceiver::reflect(TypeBuilder<HitLocationReceiver>& t) {
    t.field("character", &HitLocationReceiver::character).field("multiplier", &HitLocationReceiver::multiplier);
}

}  // namespace qf

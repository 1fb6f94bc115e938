// EnemyDamageReceiver: the hit points of a whole enemy and the kit's death handling. The kit
// does not raise `onDie` itself: the game's enemyDied listener raises it, so that the game
// decides what the bindings see and when.
#include "platform/audio.hpp"
#include "platform/kit_events.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"
#include "platform/shooter_kit/enemy_attack.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {
void disableAttacks(GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* attack = dynamic_cast<EnemyAttack*>(c.get())) attack->setEnabled(false);
    }
}

/// Ragdoll: the bodies turn dynamic and the part that took the killing hit is thrown.
void goLimp(const std::vector<Ref<Rigidbody>>& bodies, const DamageInfo& hit) {
    for (const auto& ref : bodies) {
        Rigidbody* body = ref.get();
        if (body == nullptr) continue;
        body->isKinematic = false;
        // The physics world reads a body's kind when the body joins it: leave and rejoin.
        if (body->enabled()) {
            body->setEnabled(false);
            body->setEnabled(true);
        }
    }
    const GameObject* part = hit.hitBody.get();
    Rigidbody* thrown = part != nullptr ? part->getComponent<Rigidbody>() : nullptr;
    if (thrown != nullptr && hit.bodyForce != 0.0f) thrown->addImpulse(hit.direction * hit.bodyForce);
}
}  // namespace

EnemyAI* EnemyDamageReceiver::characterAI() const {
    if (EnemyAI* own = ai.get()) return own;
    return gameObject().getComponent<EnemyAI>();
}

void EnemyDamageReceiver::applyDamage(const DamageInfo& hit) {
    if (hitPoints <= 0.0f) return;  // already dead: no second death
    hitPoints -= hit.damage;
    ShooterKitEvents& events = world().kitEvents();
    events.enemyDamaged.raise(*this, hit);
    if (hitPoints > 0.0f) return;
    // The game counts the kill (and raises onDie) before the body changes.
    events.enemyDied.raise(*this, hit);

    if (AudioSource* source = voice.get()) source->stop();
    if (EnemyAI* brain = characterAI()) {
        brain->setEnabled(false);
        disableAttacks(brain->gameObject());
    }
    disableAttacks(gameObject());
    if (const GameObject* body = deadBody.get()) {
        GameObject& self = gameObject();
        world().instantiate(*body, self.worldPosition(), self.worldRotation());
        self.hide();
    } else {
        goLimp(ragdollBodies, hit);
    }
}

void EnemyDamageReceiver::reflect(TypeBuilder<EnemyDamageReceiver>& t) {
    t.field("hitPoints", &EnemyDamageReceiver::hitPoints)
        .field("ai", &EnemyDamageReceiver::ai)
        .field("deadBody", &EnemyDamageReceiver::deadBody)
        .field("ragdollBodies", &EnemyDamageReceiver::ragdollBodies)
        .field("voice", &EnemyDamageReceiver::voice)
        .field("onDie", &EnemyDamageReceiver::onDie);
}

}  // namespace qf

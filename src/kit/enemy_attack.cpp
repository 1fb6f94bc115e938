// EnemyAttack: while its AI attacks, one shot every 1 / shotsPerSecond scaled seconds; a shot
// hits when the world's random stream draws below hitChance. One draw per shot, hit or not,
// so a seeded run stays the same whatever the chances.
#include "platform/kit_events.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"
#include "platform/shooter_kit/enemy_attack.hpp"
#include "platform/shooter_kit/fps_player.hpp"
#include "platform/world.hpp"

namespace qf {

EnemyAI* EnemyAttack::attackAI() const {
    if (EnemyAI* own = ai.get()) return own;
    return gameObject().getComponent<EnemyAI>();
}

void EnemyAttack::start() {
    world().kitEvents().enemyAttackStarted.raise(*this);
}

void EnemyAttack::update() {
    EnemyAI* brain = attackAI();
    const bool attacking = brain != nullptr && brain->activeAndEnabled() &&
                           brain->state == static_cast<int>(EnemyState::Attack);
    if (!attacking || shotsPerSecond <= 0.0f) {
        sinceShot_ = 0.0;  // the first shot of an attack comes one interval after it begins
        return;
    }
    sinceShot_ += world().time().deltaTime;
    const double interval = 1.0 / shotsPerSecond;
    while (sinceShot_ >= interval) {
        sinceShot_ -= interval;
        const bool hit = world().random01() < hitChance;
        FpsPlayer* target = brain->player();
        if (hit && target != nullptr) target->applyDamage(damagePerShot);
    }
}

void EnemyAttack::reflect(TypeBuilder<EnemyAttack>& t) {
    t.field("damagePerShot", &EnemyAttack::damagePerShot)
        .field("shotsPerSecond", &EnemyAttack::shotsPerSecond)
        .field("hitChance", &EnemyAttack::hitChance)
        .field("ai", &EnemyAttack::ai)
        .field("levelNumber", &EnemyAttack::levelNumber);
}

}  // namespace qf

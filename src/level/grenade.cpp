/*
 * Blows a grenade up once, by the delayed call set in start() or by a trigger contact, whichever
 * comes first. Both lead to Explode(), which fixes the centre, damages, pushes and destroys the
 * object last. Targets come from walking the world's shown objects, so reach is measured to an
 * object's position and walls play no part.
 */
#include "level/grenade.hpp"

#include <algorithm>
#include <vector>

#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

template <class T>
void collectShown(GameObject& object, std::vector<T*>& out) {
    // A hidden object ends the walk here, so its whole subtree is skipped.
    if (!object.shown()) return;
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
    for (GameObject* child : object.children()) collectShown(*child, out);
}

template <class T>
std::vector<T*> shownInWorld(const World& world) {
    std::vector<T*> out;
    for (GameObject* root : world.roots()) collectShown(*root, out);
    return out;
}

bool within(const GameObject* object, const GameObject* ancestor) {
    // An object counts as within itself; a null ancestor gives false, so without a thrower no
    // collider is exempt.
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

}  // namespace

float explosionFalloff(float distance, float radius) {
    if (radius <= 0.0f || distance >= radius) return 0.0f;
    // With radius 7, a distance of 3.5 gives 0.5: damage 250 becomes 125 and push 12 becomes 6.
    return 1.0f - std::max(distance, 0.0f) / radius;
}

void Grenade::start() {
    invoke([this] { Explode(); }, fuseSeconds);
}

void Grenade::onTriggerEnter(Collider& other) {
    if (within(&other.gameObject(), thrower.get()) || other.isTrigger) return;
    Explode();
}

void Grenade::Explode() {
    if (exploded) return;
    // Set before any damage is dealt, so a call arriving during the blast returns at once.
    exploded = true;
    cancelInvokes();
    const Vec3 centre = gameObject().worldPosition();
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(clip);
    damageEnemies(centre);
    pushBodies(centre);
    world().destroy(gameObject());
}

void Grenade::damageEnemies(Vec3 centre) {
    for (EnemyDamageReceiver* enemy : shownInWorld<EnemyDamageReceiver>(world())) {
        if (!enemy->alive()) continue;
        const Vec3 at = enemy->gameObject().worldPosition();
        const float share = explosionFalloff(glm::length(at - centre), radius);
        if (share <= 0.0f) continue;
        DamageInfo hit;
        hit.damage = damage * share;
        const Vec3 away = at - centre;
        // An enemy at the very centre is still hurt, but keeps DamageInfo's initial direction,
        // since a zero vector cannot be normalised.
        if (glm::length(away) > 1e-4f) hit.direction = glm::normalize(away);
        hit.attackerPosition = centre;
        hit.attacker = thrower;
        hit.fromPlayer = true;
        hit.explosion = true;
        hit.bodyForce = push * share;
        enemy->applyDamage(hit);
    }
}

void Grenade::pushBodies(Vec3 centre) {
    for (Rigidbody* body : shownInWorld<Rigidbody>(world())) {
        if (body->isKinematic || &body->gameObject() == &gameObject()) continue;
        const Vec3 away = body->gameObject().worldPosition() - centre;
        const float share = explosionFalloff(glm::length(away), radius);
        // Unlike an enemy, a body at the centre is skipped: an impulse needs a direction.
        if (share <= 0.0f || glm::length(away) < 1e-4f) continue;
        body->addImpulse(glm::normalize(away) * push * share);
    }
}

void Grenade::reflect(TypeBuilder<Grenade>& t) {
    t.field("fuseSeconds", &Grenade::fuseSeconds).field("radius", &Grenade::radius).field("damage", &Grenade::damage);
    t.field("push", &Grenade::push).field("clip", &Grenade::clip).field("thrower", &Grenade::thrower);
    t.field("exploded", &Grenade::exploded);
    t.op("Explode", &Grenade::Explode);
}

}  // namespace qf

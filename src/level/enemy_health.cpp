/*
 * Links a player's shot to an enemy's animation without either class knowing the other. A fire
 * press makes `Damager` cast a ray and send "GetDamage" by name; the entry registered in
 * `EnemyHealth::reflect` carries it to the method, which only lowers the number. The next update()
 * then reads that number and picks the animation, so damage and display meet only in `Health`.
 */
#include "level/enemy_health.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr char kDeathState[] = "Death";
constexpr char kIdleState[] = "Idle";
constexpr char kEnemyTag[] = "Enemy";

}  // namespace

void EnemyHealth::start() {
    anim = Ref<Animator>(gameObject().getComponent<Animator>());
    if (!anim) log::warning("{}: EnemyHealth: no Animator; \"Death\" and \"Idle\" cannot play", gameObject().path());
}

void EnemyHealth::update() {
    // The animator is looked up once in start(); without one this returns at once, yet GetDamage()
    // still counts.
    Animator* animator = anim.get();
    if (animator == nullptr) return;
    const char* wanted = Health <= 0 ? kDeathState : kIdleState;
    if (animator->state != wanted) animator->play(wanted);
}

// There is no floor at zero: 10 health less 15 damage gives -5, and update() treats that the same
// as 0.
void EnemyHealth::GetDamage(int damage) { Health -= damage; }

void EnemyHealth::reflect(TypeBuilder<EnemyHealth>& t) {
    t.field("Health", &EnemyHealth::Health).field("anim", &EnemyHealth::anim).op("GetDamage", &EnemyHealth::GetDamage);
}

void Damager::start() {
    // A source set by scene data is kept; only an empty one is filled from this object.
    if (!source) source = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
}

bool Damager::firePressed() const {
    const Input& input = world().input();
    return input.buttonDown(input_names::kFire1) || input.pointerPressed();
}

void Damager::update() {
    if (!firePressed()) return;
    const Camera* camera = Camera::main(world());
    if (camera == nullptr) {
        log::warning("{}: Damager: no camera tagged \"MainCamera\" to aim from", gameObject().path());
        return;
    }
    const Input& input = world().input();
    const Ray ray = camera->screenPointToRay(input.pointerPosition(), input.screenSize());
    const auto hit = world().physics().raycast(ray.origin, ray.direction);
    if (!hit) return;
    // The tag that counts is the collider's own object's.
    GameObject* target = hit->collider ? &hit->collider->gameObject() : hit->object.get();
    // Walls and untagged objects end here, so a miss makes no sound and sends nothing.
    if (target == nullptr || target->tag() != kEnemyTag) return;
    if (AudioSource* audio = source.get()) audio->playOneShot(Shot);
    world().sendMessage(*target, "GetDamage", OpArg{Power});
}

void Damager::reflect(TypeBuilder<Damager>& t) {
    t.field("Power", &Damager::Power).field("Shot", &Damager::Shot).field("source", &Damager::source);
}

void HealthSystem1::reflect(TypeBuilder<HealthSystem1>& t) { t.field("health", &HealthSystem1::health); }

}  // namespace qf

#include "level/gun_fire.hpp"

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr char kMainCameraTag[] = "MainCamera";
constexpr char kFleshTag[] = "Flesh";
// The hit comes "from the front": direction and attacker position are both +Z.
constexpr Vec3 kHitDirection{0.0f, 0.0f, 1.0f};

}  // namespace

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta * (maxStep / distance);
}

void GunFire::start() {
    cameraMain = Ref<GameObject>(world().findWithTag(kMainCameraTag));
    if (!cameraMain) {
        log::warning("{}: GunFire: no object tagged \"MainCamera\"; the normal view cannot be hidden or restored",
                     gameObject().path());
    }
    if (AudioSource* source = bulletshooter.get()) source->playOneShot(shotsound);
    // Made touching the enemy, the projectile can hit before its first frame: the enemy is
    // dead and the time scale already back at 1. Slowing down now would never end.
    if (once) return;
    setViewMask(0);  // the projectile's own camera is what the player sees now
    world().setTimeScale(kSlowMotion);
}

void GunFire::update() {
    GameObject* target = bulletTarget.get();
    if (target == nullptr) return;
    gameObject().setWorldPosition(moveTowards(gameObject().worldPosition(), target->worldPosition(), kStepPerFrame));
}

void GunFire::onTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    if (hit.tag() != kFleshTag || once) return;
    if (GameObject* model = bulletModel.get()) model->hide();
    if (AudioSource* source = bulletshooter.get()) source->playOneShot(clipshoot);
    once = true;
    hitReceiver(hit);
    startRoutine(waitDestroy());
}

void GunFire::hitReceiver(GameObject& flesh) {
    const Ref<GameObject> self(&gameObject());
    if (auto* receiver = flesh.getComponent<EnemyDamageReceiver>()) {
        DamageInfo info;
        info.damage = kImpactDamage;
        info.direction = kHitDirection;
        info.attackerPosition = kHitDirection;
        info.attacker = self;
        info.fromPlayer = true;
        info.explosion = false;
        info.bodyForce = 0.0f;  // no hit body to throw
        receiver->applyDamage(info);
    } else if (auto* location = flesh.getComponent<HitLocationReceiver>()) {
        location->applyDamage(kImpactDamage, kHitDirection, kHitDirection, self, true, false);
    } else {
        // Nothing dies, so nothing brings the time scale back: scene data must tag only
        // body parts that carry a receiver.
        log::warning("{}: GunFire: \"Flesh\" object {} has no damage receiver; the slow motion goes on",
                     gameObject().path(), flesh.path());
    }
}

Routine GunFire::waitDestroy() {
    co_await waitSeconds(kRemoveDelay);
    setViewMask(kAllLayers);
    world().destroy(gameObject());
}

void GunFire::setViewMask(int mask) {
    GameObject* object = cameraMain.get();
    if (object == nullptr) return;
    if (auto* camera = object->getComponent<Camera>()) {
        camera->cullingMask = mask;
    } else {
        log::warning("{}: GunFire: {} has no camera; its view stays as it is", gameObject().path(), object->path());
    }
}

void GunFire::reflect(TypeBuilder<GunFire>& t) {
    t.field("cameraMain", &GunFire::cameraMain)
        .field("bulletModel", &GunFire::bulletModel)
        .field("bulletshooter", &GunFire::bulletshooter)
        .field("shotsound", &GunFire::shotsound)
        .field("clipshoot", &GunFire::clipshoot)
        .field("once", &GunFire::once)
        .routine("waitDestroy", &GunFire::waitDestroy);
}

}  // namespace qf

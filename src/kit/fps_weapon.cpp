// FpsWeapon: magazine, reload, fire rate in scaled time, ray-cast rounds and the per-hit
// routine that offers each hit to the weaponHit chain first.
#include "kit/kit_queries.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/kit_events.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/fps_player.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"

namespace qf {
namespace {
// Impulse (newton-seconds) a killing round gives the body part it hit.
constexpr float kBodyForce = 20.0f;
// Scaled seconds an impact effect copy lives.
constexpr double kImpactLifetime = 2.0;
constexpr const char* kReloadKey = "R";

/// Where the weapon's rounds leave from: the muzzle, else the main camera, else the weapon.
const GameObject& rayStart(const FpsWeapon& weapon, const Ref<GameObject>& muzzle) {
    if (const GameObject* m = muzzle.get()) return *m;
    if (const Camera* camera = Camera::main(weapon.world())) return camera->gameObject();
    return weapon.gameObject();
}
}  // namespace

FpsPlayer* FpsWeapon::owner() const { return kit::findInParents<FpsPlayer>(gameObject()); }

bool FpsWeapon::fire() {
    const double now = world().time().time;
    if (reloading || now < nextFireTime_) return false;
    if (roundsLeft <= 0) {  // a weapon handed over empty reloads at the first pull
        reload();
        return false;
    }
    --roundsLeft;
    lastShotTime_ = now;
    nextFireTime_ = now + (fireRate > 0.0f ? 1.0 / fireRate : 0.0);
    if (AudioSource* source = audio.get()) source->playOneShot(fireClip);

    const GameObject& start = rayStart(*this, muzzle);
    const FpsPlayer* player = owner();
    // The shooter's own colliders (the player's capsule, or the weapon's) are looked past.
    const GameObject& shooter = player != nullptr ? player->gameObject() : gameObject();
    if (auto hit = kit::raycastPast(world().physics(), start.worldPosition(), kit::forwardOf(start), range, hitMask,
                                    &shooter)) {
        processHit(*hit);
    }
    if (roundsLeft <= 0) reload();  // an empty magazine reloads on its own
    return true;
}

void FpsWeapon::reload() {
    if (reloading || roundsLeft >= roundsPerMagazine) return;
    reloading = true;
    reloadEndTime_ = world().time().time + reloadSeconds;
}

void FpsWeapon::processHit(const RaycastHit& hit) {
    const bool gameTookIt = world().kitEvents().weaponHit.raise(*this, hit);
    const GameObject& start = rayStart(*this, muzzle);
    GameObject* target = hit.object.get();
    if (!gameTookIt && target != nullptr) {
        const Vec3 from = start.worldPosition();
        const Vec3 along = hit.point - from;
        const Vec3 direction = glm::length(along) > 1e-6f ? glm::normalize(along) : kit::forwardOf(start);
        const FpsPlayer* player = owner();
        Ref<GameObject> attacker(player != nullptr ? &player->gameObject() : &gameObject());
        if (auto* whole = target->getComponent<EnemyDamageReceiver>()) {
            whole->applyDamage(DamageInfo{static_cast<float>(damage), direction, from, attacker, true, false,
                                          Ref<GameObject>(target), kBodyForce});
        } else if (auto* location = target->getComponent<HitLocationReceiver>()) {
            location->applyDamage(static_cast<float>(damage), direction, from, attacker, true, false);
        }
    }
    if (const GameObject* effect = impactEffect.get()) {
        const Vec3 normal = glm::length(hit.normal) > 1e-6f ? hit.normal : -kit::forwardOf(start);
        const Quat facing(Vec3(0.0f, 0.0f, 1.0f), glm::normalize(normal));  // forward along the normal
        if (GameObject* copy = world().instantiate(*effect, hit.point, facing)) world().destroy(*copy, kImpactLifetime);
    }
}

void FpsWeapon::update() {
    World& w = world();
    if (reloading && w.time().time >= reloadEndTime_) {
        reloading = false;
        roundsLeft = roundsPerMagazine;
    }
    const Input& input = w.input();
    if (input.keyDown(kReloadKey)) reload();
    const FpsPlayer* player = owner();
    const bool alive = player == nullptr || !player->dead;
    // A paused world (time scale 0) does not fire.
    if (owned && alive && w.time().timeScale > 0.0f && input.button(input_names::kFire1)) fire();
    w.kitEvents().weaponFrame.raise(*this);
}

void FpsWeapon::reflect(TypeBuilder<FpsWeapon>& t) {
    t.field("damage", &FpsWeapon::damage)
        .field("roundsPerMagazine", &FpsWeapon::roundsPerMagazine)
        .field("roundsLeft", &FpsWeapon::roundsLeft)
        .field("fireRate", &FpsWeapon::fireRate)
        .field("reloadSeconds", &FpsWeapon::reloadSeconds)
        .field("range", &FpsWeapon::range)
        .field("hitMask", &FpsWeapon::hitMask)
        .field("owned", &FpsWeapon::owned)
        .field("muzzle", &FpsWeapon::muzzle)
        .field("impactEffect", &FpsWeapon::impactEffect)
        .field("audio", &FpsWeapon::audio)
        .field("fireClip", &FpsWeapon::fireClip)
        .field("reloading", &FpsWeapon::reloading)
        .field("bulletCount", &FpsWeapon::bulletCount)
        .field("bullet", &FpsWeapon::bullet)
        .field("bulletPoint", &FpsWeapon::bulletPoint)
        .op("reload", &FpsWeapon::reload);
}

}  // namespace qf

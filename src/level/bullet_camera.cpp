/*
 * Each late update works out a wanted camera spot from the bullet and its target, shortens it with
 * a ray from the target, then turns the camera to the aim point. The bullet is this object's
 * parent and the target is static in GunFire; without either, the camera keeps its last pose.
 * Start gathers the fade groups that onDestroy later restores.
 */
#include "level/bullet_camera.hpp"

#include "level/gun_fire.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

constexpr float kWallGap = 0.1f;  // metres kept between the camera and what blocks its view

}  // namespace

Vec3 framingPosition(Vec3 bullet, Vec3 target, float distance, float rise, float side) {
    Vec3 back = bullet - target;
    back.y = 0.0f;
    // With the bullet straight above or below the target, no level direction is left and
    // normalizing would divide by zero, so -Z stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : Vec3(0.0f, 0.0f, -1.0f);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), -back));
    // With the bullet at (0, 0, -10), the target at the origin and the default offsets, back is -Z
    // and right is +X, giving (0.6, 0.35, -12.6).
    return bullet + back * distance + Vec3(0.0f, rise, 0.0f) + right * side;
}

void BulletCamera::start() {
    for (const std::string& path : hudPaths) {
        GameObject* hud = world().find(path);
        if (hud == nullptr) continue;  // a level without that part of the HUD
        CanvasGroup* group = hud->getComponent<CanvasGroup>();
        if (group == nullptr) group = hud->addComponent<CanvasGroup>();
        faded_.push_back(Ref<CanvasGroup>(group));
    }
    fadeHud(0.0f);
}

void BulletCamera::onDestroy() { fadeHud(1.0f); }

void BulletCamera::fadeHud(float alpha) {
    for (const Ref<CanvasGroup>& group : faded_) {
        if (CanvasGroup* g = group.get()) g->alpha = alpha;
    }
}

void BulletCamera::lateUpdate() {
    const GameObject* target = GunFire::bulletTarget.get();
    const GameObject* bullet = gameObject().parent();
    if (target == nullptr || bullet == nullptr) return;
    const Vec3 aim = target->worldPosition() + Vec3(0.0f, aimHeight, 0.0f);
    Vec3 at = framingPosition(bullet->worldPosition(), aim, distance, rise, side);
    // Anything between the target and the camera (a wall behind the shooter, a corner):
    // the camera comes forward to just in front of it.
    const Vec3 toCamera = at - aim;
    const float reach = glm::length(toCamera);
    if (reach > 1e-4f) {
        const Vec3 along = toCamera / reach;
        // The enemy layer is left out so that colliders on it are not taken for walls.
        const int mask = kDefaultRaycastLayers & ~(1 << layers::kEnemy);
        if (const auto hit = world().physics().raycast(aim + along * 0.3f, along, reach, mask)) {
            // The hit distance counts from the ray's start, 0.3 m off the aim point, so that is
            // added back: a hit at 1.0 puts the camera 1.2 m from the aim point.
            at = aim + along * std::max(0.3f, hit->distance + 0.3f - kWallGap);
        }
    }
    gameObject().setWorldPosition(at);
    const Vec3 look = aim - at;
    if (glm::length(look) > 1e-4f) gameObject().setWorldRotation(glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0)));
}

void BulletCamera::reflect(TypeBuilder<BulletCamera>& t) {
    t.field("distance", &BulletCamera::distance).field("rise", &BulletCamera::rise).field("side", &BulletCamera::side);
    t.field("aimHeight", &BulletCamera::aimHeight).field("hudPaths", &BulletCamera::hudPaths);
}

}  // namespace qf

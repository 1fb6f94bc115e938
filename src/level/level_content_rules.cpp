// The content rules of the level's components: the chapter controller's per-level lists, the
// last bullet's projectile and the "Flesh" colliders it must be answered on, the main
// camera the level scene (and the menu's armory) look up, and the one set of kit rules.
#include "level/level_content_rules.hpp"

#include <string>
#include <utility>

#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/last_bullet_fire.hpp"
#include "level/shooter_kit_rules.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr char kFleshTag[] = "Flesh";
constexpr char kMainCameraTag[] = "MainCamera";

void levelLists(const ContentScene& scene, ContentFindings& out) {
    forEachWith<GameplayControl>(scene, [&out](GameObject& object, GameplayControl& control) {
        const std::pair<const char*, const std::vector<Ref<GameObject>>*> lists[] = {
            {"playerMain", &control.playerMain}, {"levelSpawn", &control.levelSpawn}};
        for (const auto& [field, list] : lists) {
            const std::string name = std::string("GameplayControl.") + field;
            if (list->size() < static_cast<std::size_t>(keys::kLevelTotal)) {
                out.add(contentPath(object), name + " has " + std::to_string(list->size()) + " entries; levels 1.." +
                                                 std::to_string(keys::kLevelTotal) + " need one each");
            }
            checkLevelEntries(*list, name, 1, field == std::string("playerMain") ? "level root" : "enemy root",
                              object, out);
        }
    });
}

// GunFire hits the receiver on the "Flesh" object itself; without one the last bullet's
// slow motion never ends.
void fleshReceiver(const ContentScene& scene, ContentFindings& out) {
    forEachWith<Collider>(scene, [&out](GameObject& object, Collider& collider) {
        if (object.tag() != kFleshTag || &collider != object.getComponent<Collider>()) return;  // once per object
        if (object.getComponent<EnemyDamageReceiver>() != nullptr) return;
        if (object.getComponent<HitLocationReceiver>() != nullptr) return;
        out.add(contentPath(object), "tagged \"Flesh\" with a collider but no EnemyDamageReceiver or "
                                     "HitLocationReceiver; the last bullet would stay in slow motion");
    });
}

/// The scenes that look up the camera tagged "MainCamera", by build index, and what for.
struct CameraNeed {
    int buildIndex;
    const char* reason;
};
constexpr CameraNeed kCameraNeeds[] = {
    {scenes::kMenu, "the armory screens play their clicks on its audio source"},
    {scenes::kLevel, "the level controller and the last bullet look it up"},
};

void mainCamera(const ContentScene& scene, ContentFindings& out) {
    for (const CameraNeed& need : kCameraNeeds) {
        if (need.buildIndex != scene.buildIndex) continue;
        for (const GameObject* object : scene.objects) {
            if (!inTemplate(*object) && object->tag() == kMainCameraTag && object->getComponent<Camera>() != nullptr) {
                return;
            }
        }
        out.add("/", "no object tagged \"MainCamera\" carries a Camera; " + std::string(need.reason));
    }
}

bool hasTriggerCollider(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->isTrigger) return true;
    }
    return false;
}

/// A last-bullet projectile: a template whose root carries GunFire and a trigger collider
/// (trigger events reach the components of the collider's own object).
void checkProjectile(const GameObject& holder, const std::string& what, const GameObject& projectile,
                     ContentFindings& out) {
    const std::string named = what + " '" + contentPath(projectile) + "'";
    if (!projectile.isTemplate()) {
        out.add(contentPath(holder), named + " is not a template");
        return;
    }
    if (projectile.getComponent<GunFire>() == nullptr) out.add(contentPath(holder), named + " carries no GunFire");
    if (!hasTriggerCollider(projectile)) out.add(contentPath(holder), named + " has no trigger collider on its root");
}

void bulletTemplate(const ContentScene& scene, ContentFindings& out) {
    forEachWith<FpsWeapon>(scene, [&out](GameObject& object, FpsWeapon& weapon) {
        // An empty bullet is allowed: the last enemy is then hit the ordinary way.
        if (const GameObject* bullet = weapon.bullet.get()) checkProjectile(object, "FpsWeapon.bullet", *bullet, out);
    });
    forEachWith<LastBulletFire>(scene, [&scene, &out](GameObject& object, LastBulletFire&) {
        const GameObject* bullet = scene.world.findTemplate(LastBulletFire::kBulletTemplate);
        if (bullet == nullptr) {
            out.add(contentPath(object), std::string("LastBulletFire finds no template '") +
                                             LastBulletFire::kBulletTemplate + "' to launch");
        } else {
            checkProjectile(object, "LastBulletFire's template", *bullet, out);
        }
    });
}

// The chapter controller learns of kills and the player's death only from the rules; a
// second set of rules counts every kill twice.
void kitRules(const ContentScene& scene, ContentFindings& out) {
    int count = 0;
    forEachWith<ShooterKitRules>(scene, [&count](GameObject& object, ShooterKitRules&) {
        if (!inTemplate(object)) ++count;
    });
    if (count > 1) {
        out.add("/", std::to_string(count) + " ShooterKitRules; each counts every kill, so kills would count " +
                         std::to_string(count) + " times");
    }
    if (count > 0 || scene.buildIndex != scenes::kLevel) return;
    forEachWith<GameplayControl>(scene, [&out](GameObject& object, GameplayControl&) {
        out.add(contentPath(object), "GameplayControl in a level scene without ShooterKitRules; no kill or death "
                                     "would ever be counted");
    });
}

}  // namespace

void addLevelContentRules(ContentRules& rules) {
    rules.add("level-lists", levelLists);
    rules.add("flesh-receiver", fleshReceiver);
    rules.add("main-camera", mainCamera);
    rules.add("bullet-template", bulletTemplate);
    rules.add("kit-rules", kitRules);
}

}  // namespace qf

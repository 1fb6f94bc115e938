/*
 * Polls the stored kill counters each frame and places one copy of the bullet template when they
 * match and the switch is on. start() must run first, since it arms the launch and finds the
 * spawner.
 */
#include "level/last_bullet_fire.hpp"

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void LastBulletFire::start() {
    once = true;
    spawner = Ref<GameObject>(world().findWithTag("MainCamera"));
}

void LastBulletFire::update() {
    if (!once) return;
    const SettingsStore& store = world().store();
    // The counters must be equal; a kill count past the total does not launch.
    if (store.getInt(keys::kTotalEnemies) != store.getInt(keys::kEnemyKilled)) return;
    if (store.getInt(keys::kOneShot) != 1) return;  // a flag counts only when it is exactly 1
    // Cleared before the attempt, so a missing template is logged once and not on every frame.
    once = false;
    launch();
}

void LastBulletFire::launch() {
    const GameObject* bullet = world().findTemplate(kBulletTemplate);
    if (bullet == nullptr) {
        log::error("{}: LastBulletFire: the scene has no template \"{}\"; nothing is launched", gameObject().path(),
                   kBulletTemplate);
        return;
    }
    const GameObject* at = spawner.get();
    if (at == nullptr) {
        log::warning("{}: LastBulletFire: no main camera to launch from; the bullet starts at this object",
                     gameObject().path());
        at = &gameObject();
    }
    world().instantiate(*bullet, at->worldPosition(), identityRotation());
}

void LastBulletFire::reflect(TypeBuilder<LastBulletFire>& t) {
    t.field("once", &LastBulletFire::once).field("spawner", &LastBulletFire::spawner);
}

}  // namespace qf

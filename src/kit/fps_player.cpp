// FpsPlayer: hit points, damage and the kit's death. The kit never decides on its own that
// the player has died: a listener of playerDamaged sends "Die" when it judges so.
#include "kit/kit_queries.hpp"
#include "platform/kit_events.hpp"
#include "platform/shooter_kit/fps_controller.hpp"
#include "platform/shooter_kit/fps_player.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/mouse_look.hpp"

namespace qf {

void FpsPlayer::applyDamage(float damage) {
    if (dead) return;
    hitPoints -= damage;
    world().kitEvents().playerDamaged.raise(*this, damage);
}

void FpsPlayer::Die() {
    const bool firstDeath = !dead;
    dead = true;
    // Control and look stop; the weapons go out of sight so that nothing fires any more.
    std::vector<FpsController*> controllers;
    kit::collectInTree(gameObject(), controllers);
    for (FpsController* controller : controllers) controller->setEnabled(false);
    std::vector<MouseLook*> looks;
    kit::collectInTree(gameObject(), looks);
    for (MouseLook* look : looks) look->setEnabled(false);
    std::vector<FpsWeapon*> weapons;
    kit::collectInTree(gameObject(), weapons);
    for (FpsWeapon* weapon : weapons) weapon->gameObject().hide();
    if (firstDeath) world().kitEvents().playerDied.raise(*this);
}

void FpsPlayer::start() {
    world().kitEvents().playerStarted.raise(*this);
}

void FpsPlayer::update() {
    world().kitEvents().playerFrame.raise(*this);
}

void FpsPlayer::reflect(TypeBuilder<FpsPlayer>& t) {
    t.field("hitPoints", &FpsPlayer::hitPoints)
        .field("maxHitPoints", &FpsPlayer::maxHitPoints)
        .field("dead", &FpsPlayer::dead)
        .field("healthBar", &FpsPlayer::healthBar)
        .field("levelNumber", &FpsPlayer::levelNumber)
        .op("Die", &FpsPlayer::Die);
}

}  // namespace qf

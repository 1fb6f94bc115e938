// FpsPlayer: hit points, damage and the kit's death. The kit never decides on its own that
// the player has died: the game's player-damaged hook sends "Die" when it judges so.
#include "kit/kit_queries.hpp"
#include "platform/shooter_kit.hpp"

namespace qf {

void FpsPlayer::applyDamage(float damage) {
    if (dead) return;
    hitPoints -= damage;
    if (const auto& hook = shooterKitHooks().playerDamaged) hook(*this);
}

void FpsPlayer::Die() {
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
}

void FpsPlayer::start() {
    if (const auto& hook = shooterKitHooks().playerStart) hook(*this);
}

void FpsPlayer::update() {
    if (const auto& hook = shooterKitHooks().playerFrame) hook(*this);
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

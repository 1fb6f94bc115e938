// The mission player acting on the HUD's input flags: fire (a burst of three or a single
// round, as the fire button shown says), reload, crouch, zoom, weapon change, grenade and
// health kit. Each flag is lowered once the player has acted on it.
#include <algorithm>

#include "level/game_controller.hpp"
#include "level/grenade.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

// Searches the children too, so the inventory may sit below the player's root object. A null
// player gives null, which lets weaponOf() and nextWeapon() pass player() in untested.
WeaponInventory* inventoryOf(const GameObject* player) {
    return player != nullptr ? player->getComponentInChildren<WeaponInventory>() : nullptr;
}

FpsWeapon* weaponOf(const GameObject* player) {
    const WeaponInventory* inventory = inventoryOf(player);
    return inventory != nullptr ? inventory->currentWeapon() : nullptr;
}

// An empty reference counts as not shown, so a scene without a burst button fires single rounds.
bool activeSelf(const Ref<GameObject>& object) {
    const GameObject* target = object.get();
    return target != nullptr && target->activeSelf();
}

}  // namespace

void GameController::driveFire() {
    if (!fire) {
        // Forgetting the rest of a burst here makes the next press start with a full count.
        burstLeft_ = 0;
        return;
    }
    FpsWeapon* weapon = weaponOf(player());
    const FpsPlayer* character = playerCharacter();
    if (weapon == nullptr || character == nullptr || character->dead) {
        fire = false;  // nothing to fire with
        return;
    }
    // While time stands still the flag and the rounds left are kept, so an interrupted burst goes
    // on afterwards.
    if (world().time().timeScale <= 0.0f) return;
    // The button is consulted only when a new burst begins; changing it halfway does not alter the
    // running count.
    if (burstLeft_ == 0) burstLeft_ = activeSelf(burstFire) ? kBurstRounds : 1;
    // A round is counted only when fire() reports success, so frames in which the weapon cannot
    // shoot yet cost nothing. A burst goes 3, 2, 1, 0 over as many successful calls and then
    // lowers the flag; a single shot goes 1, 0.
    if (weapon->fire() && --burstLeft_ == 0) fire = false;
    if (weapon->reloading) {  // an empty magazine ends the burst
        burstLeft_ = 0;
        fire = false;
    }
}

void GameController::driveFlags() {
    // Each flag is lowered before its action, so an action that cannot be done is dropped, not
    // retried every frame.
    if (reload) {
        reload = false;
        if (FpsWeapon* weapon = weaponOf(player())) weapon->reload();
    }
    if (crouch) {
        crouch = false;
        toggleCrouch();
    }
    if (view) {
        view = false;
        toggleZoom();
    }
    // Two buttons share one action; if both were pressed since the last update, the weapon changes
    // once.
    if (next || gunView) {
        next = false;
        gunView = false;
        nextWeapon();
    }
    if (gernade) {
        gernade = false;
        throwGrenade();
    }
    if (healthInc) {
        healthInc = false;
        healPlayer();
    }
}

// Crouched: a shorter capsule with its feet where they were, so the eyes come down.
void GameController::toggleCrouch() {
    GameObject* copy = player();
    FpsController* controller = copy != nullptr ? copy->getComponent<FpsController>() : nullptr;
    CapsuleCollider* capsule = copy != nullptr ? copy->getComponent<CapsuleCollider>() : nullptr;
    if (controller == nullptr || capsule == nullptr) return;
    crouched_ = !crouched_;
    if (crouched_) standingHeight_ = controller->height;
    const float drop = (standingHeight_ - kCrouchHeight) * 0.5f;
    const float height = crouched_ ? kCrouchHeight : standingHeight_;
    controller->height = height;
    capsule->setEnabled(false);  // the physics world rebuilds the shape when it comes back
    capsule->height = height;
    capsule->setEnabled(true);
    copy->setWorldPosition(copy->worldPosition() + Vec3(0.0f, crouched_ ? -drop : drop, 0.0f));
    // The stance label comes back with the fire button while the player may still crouch:
    // it says the stance the player is in, not the one it was written with.
    if (GameObject* label = sit.get()) {
        if (Text* text = label->getComponent<Text>()) text->text = crouched_ ? "Crouching" : "Standing";
    }
}

void GameController::toggleZoom() {
    const GameObject* copy = player();
    CameraSetup* setup = copy != nullptr ? copy->getComponentInChildren<CameraSetup>() : nullptr;
    if (setup == nullptr) {
        log::warning("GameController: the player has no CameraSetup; the view does not zoom");
        return;
    }
    setup->setZoomed(!setup->zoomed);
}

void GameController::nextWeapon() {
    if (WeaponInventory* inventory = inventoryOf(player())) inventory->OnNextWeapon();
}

void GameController::throwGrenade() {
    const GameObject* original = grenadeTemplate.get();
    const Camera* eye = Camera::main(world());
    if (original == nullptr || eye == nullptr) {
        log::warning("GameController: no grenade template or no main camera; the grenade is not thrown");
        return;
    }
    const GameObject& from = eye->gameObject();
    const Vec3 forward = from.worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    // Starting 0.6 m ahead of the camera keeps the grenade from appearing inside the view point.
    GameObject* thrown = world().instantiate(*original, from.worldPosition() + forward * 0.6f, from.worldRotation());
    if (auto* grenade = thrown->getComponent<Grenade>()) grenade->thrower = player_;
    if (auto* body = thrown->getComponent<Rigidbody>()) {
        // An impulse divided by the mass gives the change in speed, so multiplying by the mass
        // makes heavy and light grenades fly alike: with a level view, 14 m/s forward and 3 m/s
        // up.
        body->addImpulse((forward * kThrowSpeed + Vec3(0.0f, kThrowLift, 0.0f)) * body->mass);
    }
}

void GameController::healPlayer() {
    FpsPlayer* character = playerCharacter();
    if (character == nullptr || character->dead) return;
    // Capped at the maximum: with a maximum of 100, a player at 30 ends at 100, not 130.
    character->hitPoints = std::min(character->maxHitPoints, character->hitPoints + kHealthKit);
}

}  // namespace qf

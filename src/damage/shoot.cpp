// Shoot: the range's pointer gun.
#include "damage/shoot.hpp"

#include "damage/character_setup.hpp"
#include "damage/limb.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

// Keeps the main camera's object at start, then on each fire press casts a ray from that camera
// through the pointer. A hit on the limb layer is followed from its Limb to the character, which
// receives the damage; a missing link ends the shot without effect.
void Shoot::start() {
    const Camera* camera = Camera::main(world());
    mainCamera = camera != nullptr ? Ref<GameObject>(&camera->gameObject()) : Ref<GameObject>();
    if (!mainCamera) log::warning("{}: Shoot: no camera tagged \"MainCamera\" to aim from", gameObject().path());
}

void Shoot::update() {
    const Input& input = world().input();
    if (!input.buttonDown(input_names::kFire1)) return;
    // Overwrites any value from scene data, so each shot is made with weapon type 0.
    weaponType = 0;
    // Looked up at each press, since the camera component may have gone since start.
    const Camera* camera = mainCamera ? mainCamera->getComponent<Camera>() : nullptr;
    if (camera == nullptr) return;
    const Ray ray = camera->screenPointToRay(input.pointerPosition(), input.screenSize());
    const auto hit = world().physics().raycast(ray.origin, ray.direction, kRange, hitMask);
    if (!hit) return;
    // The part that counts is the collider's own object, whatever body it belongs to.
    GameObject* part = hit->collider ? &hit->collider->gameObject() : hit->object.get();
    if (part == nullptr || part->layer() != layers::kLimb) return;
    // Measured from the gun's own object, although the ray starts at the camera, whose position is
    // passed separately below.
    const Vec3 attackDirection = part->worldPosition() - gameObject().worldPosition();  // not normalised
    const auto* limb = part->getComponent<Limb>();
    if (limb == nullptr) return;
    auto* character = limb->parent ? limb->parent->getComponent<CharacterSetup>() : nullptr;
    if (character == nullptr) return;
    character->ApplyDamage(damage, *part, weaponType, attackDirection, mainCamera->worldPosition());
}

void Shoot::ResetLevel() { world().reloadScene(); }

void Shoot::reflect(TypeBuilder<Shoot>& t) {
    t.field("damage", &Shoot::damage)
        .field("hitMask", &Shoot::hitMask)
        .field("weaponType", &Shoot::weaponType)
        .field("mainCamera", &Shoot::mainCamera)
        .op("ResetLevel", &Shoot::ResetLevel);
}

}  // namespace qf

// CharacterMovement: steering by the stick.
#include "damage/character_movement.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

void CharacterMovement::start() {
    anim = Ref<Animator>(gameObject().getComponent<Animator>());
    if (!anim) log::warning("{}: CharacterMovement: no Animator on this object; it cannot walk", gameObject().path());
}

// The raw stick values go into moveDirection before the dead zone test, so the field also holds
// small values while the character stands still.
void CharacterMovement::update() {
    const Input& input = world().input();
    const float h = input.axis(input_names::kHorizontal);
    const float v = input.axis(input_names::kVertical);
    moveDirection = Vec3(h, 0.0f, v);
    Animator* animator = anim.get();
    // Each axis is tested alone: (0.5, 0) counts as pushed, while (0.4, 0.4) does not, though it
    // is about 0.57 long. Passing this test also means that moveDirection is not zero, which the
    // normalize below needs.
    const bool pushed = h >= kDeadZone || v >= kDeadZone || h <= -kDeadZone || v <= -kDeadZone;
    if (!pushed) {
        if (animator != nullptr) animator->setFloat(animation_names::kSpeed, 0.0f);
        return;
    }
    if (animator != nullptr) animator->setFloat(animation_names::kSpeed, 1.0f);
    // Face the stick: +Z of the object turns toward (h, 0, v).
    const Quat wanted = glm::quatLookAtLH(glm::normalize(moveDirection), Vec3(0.0f, 1.0f, 0.0f));
    GameObject& object = gameObject();
    // At turnSpeed 10 a frame of 0.02 s covers 0.2 of the remaining turn. The clamp keeps frames
    // longer than 0.1 s from turning past the wanted direction.
    const auto factor = std::clamp(static_cast<float>(world().time().deltaTime) * turnSpeed, 0.0f, 1.0f);
    object.setWorldRotation(glm::slerp(object.worldRotation(), wanted, factor));
}

void CharacterMovement::reflect(TypeBuilder<CharacterMovement>& t) {
    t.field("turnSpeed", &CharacterMovement::turnSpeed)
        .field("moveDirection", &CharacterMovement::moveDirection)
        .field("anim", &CharacterMovement::anim);
}

}  // namespace qf

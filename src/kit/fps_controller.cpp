// FpsController: walks the player on its own height by the movement axes, relative to its
// yaw, and stops short of walls found by a ray in the move direction. No gravity: the
// player keeps the height the scene gives it.
#include <algorithm>

#include "kit/kit_queries.hpp"
#include "platform/input.hpp"
#include "platform/shooter_kit/fps_controller.hpp"

namespace qf {
namespace {
// Distance kept between the capsule's surface and a wall, metres.
constexpr float kSkin = 0.02f;
}  // namespace

void FpsController::update() {
    if (!controlEnabled) return;
    Input& input = world().input();
    const float h = std::clamp(input.axis(input_names::kHorizontal), -1.0f, 1.0f);
    const float v = std::clamp(input.axis(input_names::kVertical), -1.0f, 1.0f);
    GameObject& self = gameObject();
    const Vec3 forward = kit::flatDirection(kit::forwardOf(self));
    const Vec3 right = kit::flatDirection(self.worldRotation() * Vec3(1.0f, 0.0f, 0.0f));
    Vec3 wish = forward * v + right * h;
    const float wishLength = glm::length(wish);
    if (wishLength < 1e-4f) return;
    if (wishLength > 1.0f) wish /= wishLength;  // diagonals are no faster

    float step = walkSpeed * glm::length(wish) * static_cast<float>(world().time().deltaTime);
    if (step <= 0.0f) return;
    const Vec3 dir = glm::normalize(wish);
    // One ray from the capsule's centre (the object's origin); the player's own colliders
    // are looked past.
    if (auto hit = kit::raycastPast(world().physics(), self.worldPosition(), dir, step + radius + kSkin, kDefaultRaycastLayers,
                                    &self)) {
        step = std::max(0.0f, hit->distance - radius - kSkin);
    }
    self.setWorldPosition(self.worldPosition() + dir * step);
}

void FpsController::reflect(TypeBuilder<FpsController>& t) {
    t.field("walkSpeed", &FpsController::walkSpeed)
        .field("radius", &FpsController::radius)
        .field("height", &FpsController::height)
        .field("controlEnabled", &FpsController::controlEnabled);
}

}  // namespace qf

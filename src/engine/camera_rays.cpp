// Rays through a camera's viewport and screen points. Axes: +X right, +Y up, +Z forward.
#include <cmath>

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {
Ray rayThrough(const Camera& camera, Vec2 viewportPoint, float aspect) {
    const GameObject& object = camera.gameObject();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Vec3 local(((viewportPoint.x * 2.0f) - 1.0f) * tanHalf * aspect, ((viewportPoint.y * 2.0f) - 1.0f) * tanHalf,
                     1.0f);
    return Ray{object.worldPosition(), glm::normalize(object.worldRotation() * local)};
}
}  // namespace

Ray Camera::viewportPointToRay(Vec2 viewportPoint) const {
    const Vec2 screen = world().input().screenSize();
    return rayThrough(*this, viewportPoint, screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f);
}

Ray Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return viewportPointToRay(Vec2(0.5f));
    return rayThrough(*this, screenPoint / screenSize, screenSize.x / screenSize.y);
}

}  // namespace qf

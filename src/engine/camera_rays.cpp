// Rays through a camera's viewport and screen points. Axes: +X right, +Y up, +Z forward.
#include <algorithm>
#include <cmath>

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {
// Maps the viewport's 0..1 to -1..1 on a plane one unit ahead; the field of view is vertical, so
// only x is scaled by the aspect. With 90 degrees and aspect 2, (1, 0.5) gives the local direction
// (2, 0, 1) before normalizing.
Ray rayThrough(const Camera& camera, Vec2 viewportPoint, float aspect) {
    const GameObject& object = camera.gameObject();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Vec3 local(((viewportPoint.x * 2.0f) - 1.0f) * tanHalf * aspect, ((viewportPoint.y * 2.0f) - 1.0f) * tanHalf,
                     1.0f);
    return Ray{object.worldPosition(), glm::normalize(object.worldRotation() * local)};
}

float aspectOf(Vec2 screen) { return screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f; }

// Half the view's width and height at one metre of depth (perspective) or anywhere (orthographic).
Vec2 halfExtent(const Camera& camera, Vec2 screen) {
    const float half = camera.orthographic ? camera.orthographicSize
                                           : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return Vec2(half * aspectOf(screen), half);
}
}  // namespace

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint, Vec2 screenSize) const {
    const GameObject& object = gameObject();
    // For a unit quaternion the conjugate is the inverse, so this turns the point into camera
    // space; the object's scale plays no part.
    const Vec3 local = glm::conjugate(object.worldRotation()) * (worldPoint - object.worldPosition());
    // Depths within 1e-6 of zero are replaced to avoid a division by zero; the returned z keeps
    // the true depth, negative behind the camera.
    const float perDepth = orthographic ? 1.0f : (std::abs(local.z) > 1e-6f ? local.z : 1e-6f);
    const Vec2 ndc = Vec2(local.x, local.y) / (halfExtent(*this, screenSize) * perDepth);
    return Vec3((ndc * 0.5f + 0.5f) * screenSize, local.z);
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint, Vec2 screenSize) const {
    const GameObject& object = gameObject();
    const Vec2 safe(std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f));
    const Vec2 ndc = Vec2(screenPoint) / safe * 2.0f - 1.0f;
    // z is the depth ahead of the camera, as `worldToScreenPoint` returns it; in perspective,
    // depth 0 yields the camera's own position.
    const float perDepth = orthographic ? 1.0f : screenPoint.z;
    const Vec2 xy = ndc * halfExtent(*this, screenSize) * perDepth;
    return object.worldPosition() + object.worldRotation() * Vec3(xy, screenPoint.z);
}

Ray Camera::viewportPointToRay(Vec2 viewportPoint) const {
    const Vec2 screen = world().input().screenSize();
    return rayThrough(*this, viewportPoint, screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f);
}

Ray Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    // Without a screen there is no pixel to convert, so the ray goes through the centre of the
    // view.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return viewportPointToRay(Vec2(0.5f));
    return rayThrough(*this, screenPoint / screenSize, screenSize.x / screenSize.y);
}

}  // namespace qf

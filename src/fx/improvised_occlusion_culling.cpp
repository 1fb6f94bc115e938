// The ray grid and the passes of the far-plane culling.
#include "fx/improvised_occlusion_culling.hpp"

#include <algorithm>
#include <array>

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// Rays crowd a band through the middle of the view, where walls close it first.
constexpr std::array<float, 23> kRayGridY = {1.0f,  0.60f, 0.59f, 0.58f, 0.57f, 0.56f, 0.55f, 0.54f,
                                             0.53f, 0.52f, 0.51f, 0.50f, 0.49f, 0.48f, 0.47f, 0.46f,
                                             0.45f, 0.44f, 0.43f, 0.42f, 0.41f, 0.40f, 0.0f};
// Viewport widths within a row: 0.05 apart at the sides, narrowing to 0.01 around the centre. With
// the 23 rows above, a full pass casts 23 x 31 = 713 rays, 31 of them a frame.
constexpr std::array<float, 31> kRayGridX = {0.0f,  0.01f, 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f,
                                             0.36f, 0.41f, 0.43f, 0.45f, 0.47f, 0.48f, 0.49f, 0.50f,
                                             0.51f, 0.52f, 0.53f, 0.55f, 0.57f, 0.59f, 0.64f, 0.69f,
                                             0.74f, 0.79f, 0.84f, 0.89f, 0.94f, 0.99f, 1.0f};

// Length of the drawn line only; the raycast itself is given no length.
constexpr float kVisibleRayLength = 20.0f;  // metres
constexpr Color kRayColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

ImprovisedOcclusionCulling::ImprovisedOcclusionCulling()
    : rayGridY(kRayGridY.begin(), kRayGridY.end()), rayGridX(kRayGridX.begin(), kRayGridX.end()) {}

// Looked up on each call instead of being kept, so a camera removed between frames shows up as
// nullptr.
Camera* ImprovisedOcclusionCulling::camera() const { return gameObject().getComponent<Camera>(); }

void ImprovisedOcclusionCulling::start() {
    started_ = true;
    Camera* own = camera();
    if (own == nullptr) {
        log::warning("{}: ImprovisedOcclusionCulling needs a Camera on the same object; it does nothing",
                     gameObject().path());
        return;
    }
    // Set before the grid is checked, so an empty grid still leaves the default far plane in
    // force.
    own->farClipPlane = static_cast<float>(defaultFarPlane);
    if (rayGridY.empty()) {
        // A pass without rows would never wait for a frame.
        log::warning("{}: ImprovisedOcclusionCulling.rayGridY is empty; the far plane stays {}", gameObject().path(),
                     defaultFarPlane);
        return;
    }
    // Set before the routine starts, so that onEnable sees the passes running and does not start a
    // second set.
    running_ = true;
    startRoutine(AdjustFarPlane());  // its first row is cast now, inside this start
}

void ImprovisedOcclusionCulling::onEnable() {
    // An enable that comes before start is ignored here, because start launches the first routine
    // itself.
    if (running_ || !started_ || camera() == nullptr || rayGridY.empty()) return;
    running_ = true;
    startRoutine(AdjustFarPlane());
}

void ImprovisedOcclusionCulling::onDisable() {
    if (!running_) return;
    // Cleared so that the next onEnable may start again. The unfinished pass is dropped, and the
    // new routine begins at the first row.
    running_ = false;
    stopAllRoutines();
}

std::optional<Ray> ImprovisedOcclusionCulling::occlusionRay(float graphX, float graphY) {
    const Camera* own = camera();
    if (own == nullptr) return std::nullopt;
    Ray ray = own->viewportPointToRay(Vec2(graphX, graphY));
    // The ray starts on the near plane, as the camera draws nothing nearer.
    const Vec3 forward = gameObject().worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float along = glm::dot(ray.direction, forward);
    if (along > 1e-6f) ray.origin += ray.direction * (own->nearClipPlane / along);
    if (makeRaysVisible) {
        world().drawLine(DebugLine{ray.origin, ray.origin + ray.direction * kVisibleRayLength, kRayColor});
    }
    return ray;
}

int ImprovisedOcclusionCulling::valueOf(const Ray& ray) {
    // A hit at maxDistance or beyond is worth what no hit is, so the ray need reach no farther.
    const std::optional<RaycastHit> hit =
        world().physics().raycast(ray.origin, ray.direction, static_cast<float>(maxDistance));
    if (!hit || !(hit->distance < static_cast<float>(maxDistance))) return maxDistance;
    return farPlaneBuffer + static_cast<int>(hit->distance);  // truncated toward zero
}

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY) {
    const std::optional<Ray> ray = occlusionRay(graphX, graphY);
    return ray ? valueOf(*ray) : maxDistance;
}

std::optional<int> ImprovisedOcclusionCulling::reachingRay(float graphX, float graphY) {
    const std::optional<Ray> ray = occlusionRay(graphX, graphY);
    if (!ray) return maxDistance >= farPlane ? std::optional<int>(maxDistance) : std::nullopt;
    // A hit nearer than this is worth less than farPlane whatever lies behind it, and most
    // rays of an enclosed view meet one: a ray this long decides them.
    const long long shortOf = std::min<long long>(static_cast<long long>(farPlane) - farPlaneBuffer, maxDistance);
    if (shortOf > 0) {
        const auto length = static_cast<float>(shortOf);
        const std::optional<RaycastHit> hit = world().physics().raycast(ray->origin, ray->direction, length);
        if (hit && hit->distance < length) return std::nullopt;
    }
    const int value = valueOf(*ray);
    return value >= farPlane ? std::optional<int>(value) : std::nullopt;
}

bool ImprovisedOcclusionCulling::aRayCanReach() const {
    // A ray is worth maxDistance, or farPlaneBuffer plus a hit nearer than maxDistance
    // truncated: at most farPlaneBuffer + maxDistance - 1 (a hit is never behind the ray).
    const long long most =
        maxDistance > 0 ? std::max<long long>(maxDistance, farPlaneBuffer + (maxDistance - 1LL)) : maxDistance;
    return most >= farPlane;
}

void ImprovisedOcclusionCulling::finishPass(Camera& own) const {
    if (ExtendFarPlane) {
        own.farClipPlane = static_cast<float>(distance);
        return;
    }
    // With the defaults, quiet passes take the plane from 100 to 84, 68, 52, 36 and 20, where
    // minDistance holds it.
    const float receded = own.farClipPlane - static_cast<float>(rateOfReceding);
    own.farClipPlane = receded < static_cast<float>(minDistance) ? static_cast<float>(minDistance) : receded;
}

Routine ImprovisedOcclusionCulling::AdjustFarPlane() {
    for (;;) {
        Camera* own = camera();
        if (own == nullptr) co_return;  // the camera was removed: nothing left to adjust
        farPlane = farPlaneBuffer + static_cast<int>(own->farClipPlane);
        ExtendFarPlane = false;
        for (std::size_t row = 0; row < rayGridY.size() && !ExtendFarPlane; ++row) {
            // With the far plane open wide (an open view settles at 200) no ray can reach the
            // threshold: the pass only waits out its rows and recedes, so none is cast.
            const bool cast = aRayCanReach();
            for (const float x : rayGridX) {
                if (!cast) {
                    if (makeRaysVisible) occlusionRay(x, rayGridY[row]);  // drawn all the same
                    continue;
                }
                if (const std::optional<int> value = reachingRay(x, rayGridY[row])) {
                    ExtendFarPlane = true;
                    distance = *value;
                    break;
                }
            }
            if (!ExtendFarPlane) co_await endOfFrame();
        }
        own = camera();
        if (own == nullptr) co_return;
        finishPass(*own);  // and the next pass begins at once, in this frame
    }
}

void ImprovisedOcclusionCulling::reflect(TypeBuilder<ImprovisedOcclusionCulling>& t) {
    // The strings are the names by which a lookup such as RemoteField's finds a field, so renaming
    // one breaks whatever binds to it.
    t.field("makeRaysVisible", &ImprovisedOcclusionCulling::makeRaysVisible)
        .field("defaultFarPlane", &ImprovisedOcclusionCulling::defaultFarPlane)
        .field("minDistance", &ImprovisedOcclusionCulling::minDistance)
        .field("maxDistance", &ImprovisedOcclusionCulling::maxDistance)
        .field("farPlaneBuffer", &ImprovisedOcclusionCulling::farPlaneBuffer)
        .field("rateOfReceding", &ImprovisedOcclusionCulling::rateOfReceding)
        .field("rayGridY", &ImprovisedOcclusionCulling::rayGridY)
        .field("rayGridX", &ImprovisedOcclusionCulling::rayGridX)
        .field("farPlane", &ImprovisedOcclusionCulling::farPlane)
        .field("distance", &ImprovisedOcclusionCulling::distance)
        .field("ExtendFarPlane", &ImprovisedOcclusionCulling::ExtendFarPlane);
}

}  // namespace qf

// The ray grid and the passes of the far-plane culling.
#include "fx/improvised_occlusion_culling.hpp"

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

int ImprovisedOcclusionCulling::CastOcclusionRay(float graphX, float graphY) {
    const Camera* own = camera();
    if (own == nullptr) return maxDistance;
    Ray ray = own->viewportPointToRay(Vec2(graphX, graphY));
    // The ray starts on the near plane, as the camera draws nothing nearer.
    const Vec3 forward = gameObject().worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float along = glm::dot(ray.direction, forward);
    // The step is measured along the slanted ray, so the near distance is divided by the cosine to
    // the view axis: near 0.3 and cosine 0.6 give a step of 0.5. The test avoids dividing by
    // almost nothing.
    if (along > 1e-6f) ray.origin += ray.direction * (own->nearClipPlane / along);
    if (makeRaysVisible) {
        world().drawLine(DebugLine{ray.origin, ray.origin + ray.direction * kVisibleRayLength, kRayColor});
    }
    const std::optional<RaycastHit> hit = world().physics().raycast(ray.origin, ray.direction);
    // Written as a negated "less than" so that a distance that is not a number also counts as no
    // hit.
    if (!hit || !(hit->distance < static_cast<float>(maxDistance))) return maxDistance;
    // With the buffer at 10, a hit at 34.7 gives 44. A hit just short of maxDistance can give more
    // than maxDistance: 199.5 gives 209.
    return farPlaneBuffer + static_cast<int>(hit->distance);  // truncated toward zero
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
        // The buffer is in this threshold and in a hit's value alike, so it cancels out: at a far
        // plane of 100 the threshold is 110, and a hit at 100.4 just reaches it.
        farPlane = farPlaneBuffer + static_cast<int>(own->farClipPlane);
        ExtendFarPlane = false;
        for (std::size_t row = 0; row < rayGridY.size() && !ExtendFarPlane; ++row) {
            for (const float x : rayGridX) {
                const int value = CastOcclusionRay(x, rayGridY[row]);
                // With a buffer of 1 or more, each extension raises the far plane while ray values
                // stay bounded, so extending passes cannot follow one another endlessly within a
                // frame.
                if (value >= farPlane) {
                    ExtendFarPlane = true;
                    distance = value;
                    // Leaves only this row; the outer loop then stops on ExtendFarPlane.
                    break;
                }
            }
            // Skipped when extending, so the far plane grows in the same frame. A receding pass
            // waits once per row, 23 frames with the built-in grid.
            if (!ExtendFarPlane) co_await endOfFrame();
        }
        // Fetched again because the camera may have been removed during the waits.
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

#pragma once
// Far-plane culling by rays: a camera's far clipping distance follows the depth of what it
// sees. A fixed grid of rays samples the view, one row a frame; the far plane is pulled in
// step by step while every hit lies nearer than it, and pushed out at once when a ray
// reaches it or sees nothing. What lies beyond the far plane is not drawn.
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Camera;

class ImprovisedOcclusionCulling : public Component {
public:
    ImprovisedOcclusionCulling();

    bool makeRaysVisible = false;  ///< development aid: every cast ray drawn as a red line, 20 m long
    int defaultFarPlane = 100;     ///< far clipping distance set at start, metres
    int minDistance = 20;          ///< the far plane is never pulled in below this, metres
    int maxDistance = 200;         ///< the value of a ray that hits nothing nearer, metres
    int farPlaneBuffer = 10;       ///< margin added to a hit and to the far plane's extension test, metres
    int rateOfReceding = 16;       ///< pulled in by this after a pass no ray reached the far plane, metres

    // The state of the pass in progress.
    int farPlane = 0;             ///< a ray value at least this extends the far plane
    int distance = 0;             ///< the new far plane when extending
    bool ExtendFarPlane = false;  ///< a ray of this pass reached the far plane

    /// The value of the ray through viewport point (x, y): maxDistance for no hit or a hit
    /// at maxDistance or farther, else farPlaneBuffer + the hit distance truncated.
    int CastOcclusionRay(float graphX, float graphY);
    /// The endless passes over the ray grid (see the class comment).
    Routine AdjustFarPlane();

    void start() override;
    /// Enabled again after a disable: the passes start over from the far plane as it is.
    void onEnable() override;
    /// The passes stop; the far plane keeps its last value.
    void onDisable() override;
    static void reflect(TypeBuilder<ImprovisedOcclusionCulling>& t);

private:
    Camera* camera() const;
    /// Steps 1 and 2 of a ray: from the near plane through viewport point (x, y), drawn when
    /// rays are shown; none without a camera.
    std::optional<Ray> occlusionRay(float graphX, float graphY);
    /// Steps 3 and 4 of a ray: its value, cast no farther than maxDistance.
    int valueOf(const Ray& ray);
    /// The value of the ray through (x, y) when it is at least `farPlane`, else none; a ray
    /// that hits something nearer than the threshold is cast only that far.
    std::optional<int> reachingRay(float graphX, float graphY);
    /// Whether any ray's value can reach the threshold `farPlane` of the pass in progress.
    bool aRayCanReach() const;
    /// Step 4 of a pass: extend to `distance`, or recede by rateOfReceding down to minDistance.
    void finishPass(Camera& camera) const;

    std::vector<float> rayGridY;  ///< viewport heights of the ray rows, in casting order
    std::vector<float> rayGridX;  ///< viewport widths of the rays within a row, in casting order
    bool started_ = false;        // start has run
    bool running_ = false;        // the passes run (started and not disabled since)
};

}  // namespace qf

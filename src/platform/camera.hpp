#pragma once
// A camera component: clipping, culling mask, per-layer cull distances, draw order and
// where on the screen it draws.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

class World;
class Image;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    int cullingMask = -1;          ///< bit per layer drawn; -1 = every layer
    /// Per-layer cull distance in metres (32 entries; 0 = use the far clip plane).
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    float depth = 0.0f;            ///< draw order: higher depths draw over lower ones
    bool orthographic = false;     ///< parallel projection (a top-down map view)
    float orthographicSize = 20.0f;  ///< orthographic: half the view's height, metres
    /// Draws into this UI image's screen rectangle, only while it is shown (the minimap);
    /// empty: the whole screen.
    Ref<Image> targetImage;
    /// "#RRGGBB" the view is cleared to; empty: the scene's sky colour.
    std::string backgroundColor;

    /// The camera on the first shown object tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);
    /// The ray from the camera through a viewport point (0..1 each way, origin bottom left).
    Ray viewportPointToRay(Vec2 viewportPoint) const;
    /// The ray through a screen point in pixels, for a screen of `screenSize` pixels.
    Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    /// Where a world point lies on a screen of `screenSize` pixels: x, y in pixels (origin
    /// bottom left), z its depth along the view in metres (negative behind the camera).
    Vec3 worldToScreenPoint(Vec3 worldPoint, Vec2 screenSize) const;
    /// The world point at screen pixel (x, y) and depth z: the inverse of worldToScreenPoint.
    Vec3 screenToWorldPoint(Vec3 screenPoint, Vec2 screenSize) const;
    static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace qf

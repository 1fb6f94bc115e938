#pragma once
// A camera component: clipping, culling mask and per-layer cull distances.
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    int cullingMask = -1;          ///< bit per layer drawn; -1 = every layer
    /// Per-layer cull distance in metres (32 entries; 0 = use the far clip plane).
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);

    /// The camera on the first shown object tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);
    /// The ray from the camera through a viewport point (0..1 each way, origin bottom left).
    Ray viewportPointToRay(Vec2 viewportPoint) const;
    /// The ray through a screen point in pixels, for a screen of `screenSize` pixels.
    Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace qf

#pragma once
// The shooter kit's camera set-up: it configures the player's view camera (field of view,
// clipping) when it becomes enabled, and zooms it in and out for a scope. Scene data may
// leave it disabled; the level then enables it once the view is ready.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class CameraSetup : public Component {
public:
    Ref<Camera> view;              ///< the camera it configures; empty: the camera on its object
    float fieldOfView = 60.0f;     ///< degrees, unzoomed
    float zoomFieldOfView = 25.0f; ///< degrees, through the scope
    float farClipPlane = 1000.0f;  ///< metres
    bool zoomed = false;           ///< the scope is up

    /// Applies the field of view (zoomed or not) and the far clip to the camera.
    void onEnable() override;
    /// Puts the scope up or down; applied at once when enabled, else on enabling.
    void setZoomed(bool zoom);
    /// The camera configured, or nullptr.
    Camera* camera() const;

    static void reflect(TypeBuilder<CameraSetup>& t);

private:
    void apply();
};

}  // namespace qf

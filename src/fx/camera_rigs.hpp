#pragma once
// Small components scene data attaches to objects: a free-look camera on the look axes, a
// constant spinner and a per-layer draw distance for a camera.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Turns its object by the touch-input kit's look axes each frame; neither angle is
/// clamped or wrapped, so the view may turn over.
class FirstPersonCam : public Component {
public:
    float speedH = 2.0f;  ///< degrees of yaw per unit of "Mouse X", per frame (not scaled by time)
    float speedV = 2.0f;  ///< degrees of pitch per unit of "Mouse Y", per frame

    /// yaw += speedH x "Mouse X", pitch -= speedV x "Mouse Y", world rotation = (pitch, yaw, 0).
    void update() override;
    static void reflect(TypeBuilder<FirstPersonCam>& t);

private:
    float yaw = 0.0f;    ///< degrees
    float pitch = 0.0f;  ///< degrees
};

/// Turns its object about its own up axis at 50 degrees per second of scaled time.
class rotation : public Component {  // NOLINT(readability-identifier-naming): the game's own name
public:
    static constexpr float kDegreesPerSecond = 50.0f;
    void update() override;
    static void reflect(TypeBuilder<rotation>& t);
};

/// Gives the camera on its object a draw distance of 120 m for layer 13 (small props); every
/// other layer keeps the far plane.
class CameraCulling : public Component {
public:
    static constexpr int kLayer = 13;
    static constexpr float kDistance = 120.0f;  ///< metres
    void start() override;
    static void reflect(TypeBuilder<CameraCulling>& t);
};

}  // namespace qf

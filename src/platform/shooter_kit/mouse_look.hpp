#pragma once
// The kit's mouse look: yaw of the player, pitch of its camera.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Mouse look: turns the player (yaw) and its camera child (pitch) by the look axes.
class MouseLook : public Component {
public:
    float sensitivity = 2.0f;
    float minimumPitch = -80.0f;  ///< degrees
    float maximumPitch = 80.0f;
    Ref<GameObject> pitchTarget;  ///< usually the camera; empty: yaw only
    float smoothDeltaTime = 0.0f; ///< smoothed scaled frame time (s)
    float pitch = 0.0f;           ///< current pitch of pitchTarget, degrees, up positive
    void update() override;
    static void reflect(TypeBuilder<MouseLook>& t);
};

}  // namespace qf

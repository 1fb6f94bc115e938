#pragma once
// The kit's capsule character controller.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// The capsule character controller driven by the "Horizontal" and "Vertical" axes.
class FpsController : public Component {
public:
    float walkSpeed = 4.0f;  ///< metres per second
    float radius = 0.4f;     ///< capsule, metres
    float height = 1.8f;
    bool controlEnabled = true;
    void update() override;
    static void reflect(TypeBuilder<FpsController>& t);
};

}  // namespace qf

#pragma once
// A character steered by the stick: it turns toward the stick's direction and tells its
// animator to walk; the walk state moves it ("movement comes from the animation").
#include "platform/animation.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class CharacterMovement : public Component {
public:
    static constexpr float kDeadZone = 0.5f;  ///< |axis| at least this counts as movement

    float turnSpeed = 10.0f;       ///< turning rate factor (per second)
    Vec3 moveDirection{0.0f};      ///< the last stick direction (h, 0, v)
    Ref<Animator> anim;            ///< the one on its own object, looked up at start

    void start() override;
    /// "Speed" 1 and a turn toward the stick while it is pushed, else "Speed" 0.
    void update() override;
    static void reflect(TypeBuilder<CharacterMovement>& t);
};

}  // namespace qf

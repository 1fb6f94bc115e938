// What the triggered dissolves share: the look they switch to and the burn step.
#include "fx/dissolve_effects.hpp"

#include "platform/world.hpp"

namespace qf {

void DissolveBase::start() {
    look_ = dissolve::Look{dissolveShader, dissolvePattern, dissolve::emissionColorOf(gameObject(), dissolveEmissionColor)};
}

void DissolveBase::arm(GameObject& target, bool randomOffset) {
    dissolve::applyLook(target, look_);
    if (randomOffset) dissolve::setPatternOffset(target, dissolve::randomPatternOffset(world()));
    dissolve = true;
}

void DissolveBase::burn(GameObject& target, float stopBelow) {
    if (!dissolve) return;
    const auto dt = static_cast<float>(world().time().deltaTime);
    if (dissolve::step(target, sliceAmount, dt, dissolveSpeed) < stopBelow) dissolve = false;
}

}  // namespace qf

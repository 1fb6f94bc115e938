// The animator: records the state played and the parameters set.
#include "platform/animation.hpp"
#include "platform/world.hpp"

namespace qf {

void Animator::play(const std::string& stateName) {
    state = stateName;
    ++plays;
}

// A parameter that was not set reads as 0, so `update` takes a missing speed as standing still.
float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::update() {
    // The negated test also catches NaN; without a positive `walkSpeed` neither state nor position
    // is touched here.
    if (!(walkSpeed > 0.0f)) return;
    const float speed = getFloat(animation_names::kSpeed);
    const char* wanted = speed > 0.0f ? animation_names::kWalk : animation_names::kIdle;
    // Played on a change only, or `plays` would rise with each update.
    if (state != wanted) play(wanted);
    if (!(speed > 0.0f)) return;
    GameObject& object = gameObject();
    const auto dt = static_cast<float>(world().time().deltaTime);
    const Vec3 forward = object.worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    // Speed 0.5, `walkSpeed` 2 and a step of 0.02 move it 0.02 along its own +Z.
    object.setWorldPosition(object.worldPosition() + forward * (speed * walkSpeed * dt));
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("state", &Animator::state).field("plays", &Animator::plays).field("walkSpeed", &Animator::walkSpeed);
}

}  // namespace qf

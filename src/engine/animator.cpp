// The animator: records the state played and the parameters set.
#include "platform/animation.hpp"

namespace qf {

void Animator::play(const std::string& stateName) {
    state = stateName;
    ++plays;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::reflect(TypeBuilder<Animator>& t) { t.field("state", &Animator::state).field("plays", &Animator::plays); }

}  // namespace qf

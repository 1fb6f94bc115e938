// The scripted touch-input source.
#include "kit/touch_input.hpp"

namespace qf {
namespace {
// Frame state passes through three copies: the setters write pending_, beginFrame() shifts it into
// current_ and the old current_ into previous_, and the queries read the last two. Held buttons
// and keys are sets of names, so repeating a press or release changes nothing, and an edge is a
// name found in one frame's set but not in the other's.
void setHeld(std::set<std::string>& names, const std::string& name, bool down) {
    if (down) {
        names.insert(name);
    } else {
        names.erase(name);
    }
}
}  // namespace

void TouchInput::setAxis(const std::string& name, float value) { pending_.axes[name] = value; }
void TouchInput::setButton(const std::string& name, bool down) { setHeld(pending_.buttons, name, down); }
void TouchInput::setKey(const std::string& name, bool down) { setHeld(pending_.keys, name, down); }

void TouchInput::setPointer(Vec2 position, bool down) {
    pending_.pointerPosition = position;
    pending_.pointerDown = down;
}

void TouchInput::setScreenSize(Vec2 size) { screenSize_ = size; }

void TouchInput::releaseAll() {
    const Vec2 position = pending_.pointerPosition;  // the pointer stays where it was
    pending_ = State{};
    pending_.pointerPosition = position;
}

void TouchInput::beginFrame() {
    // This must come first, or the last frame's state would be overwritten and the edges lost.
    previous_ = std::move(current_);
    // Copied, not moved, so held names and axes carry on: one setKey("R", true) gives keyDown in
    // the first frame only, but key in each frame until release.
    current_ = pending_;
}

float TouchInput::axis(const std::string& name) const {
    auto it = current_.axes.find(name);
    return it == current_.axes.end() ? 0.0f : it->second;
}

bool TouchInput::button(const std::string& name) const { return held(current_.buttons, name); }
bool TouchInput::buttonDown(const std::string& name) const {
    return held(current_.buttons, name) && !held(previous_.buttons, name);
}
bool TouchInput::buttonUp(const std::string& name) const {
    return !held(current_.buttons, name) && held(previous_.buttons, name);
}

bool TouchInput::key(const std::string& name) const { return held(current_.keys, name); }
bool TouchInput::keyDown(const std::string& name) const {
    return held(current_.keys, name) && !held(previous_.keys, name);
}
bool TouchInput::keyUp(const std::string& name) const { return !held(current_.keys, name) && held(previous_.keys, name); }

}  // namespace qf

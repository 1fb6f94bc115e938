#pragma once
// What the desktop's input sources (keyboard, mouse, touches, gamepads) ask of one frame of
// the touch-input kit, gathered before DesktopInput writes it.
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/math.hpp"

namespace qf {

struct InputFrame {
    Vec2 move{0.0f};                       ///< "Horizontal", "Vertical": the strongest source's, each -1..1
    Vec2 look{0.0f};                       ///< "Mouse X", "Mouse Y" of this frame, axis units (up is +y)
    std::set<std::string> buttons;         ///< held this frame
    std::set<std::string> keys;            ///< held this frame
    std::vector<std::string> pressedKeys;  ///< went down during this pump, in order (key shortcuts)

    /// Takes `value` as the move when it is longer than the one offered so far: the stick
    /// a player is pushing wins over a key resting at zero, and sources never add up past 1.
    void offerMove(Vec2 value) {
        if (glm::length(value) > glm::length(move)) move = value;
    }
};

}  // namespace qf

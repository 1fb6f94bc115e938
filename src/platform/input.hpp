#pragma once
// The touch-input kit as the game sees it: named axes and buttons, keys, the primary
// pointer, and the pointer's visibility and lock. State changes between frames only.
#include <string>

#include "platform/math.hpp"

namespace qf {

/// Standard names.
namespace input_names {
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";
inline constexpr const char* kFire1 = "Fire1";
}  // namespace input_names

class Input {
public:
    virtual ~Input() = default;
    /// -1..1 for movement axes; look axes are deltas of this frame. Unknown names read 0.
    virtual float axis(const std::string& name) const = 0;
    /// Held this frame.
    virtual bool button(const std::string& name) const = 0;
    /// Went down this frame.
    virtual bool buttonDown(const std::string& name) const = 0;
    /// Went up this frame.
    virtual bool buttonUp(const std::string& name) const = 0;
    virtual bool key(const std::string& name) const = 0;
    virtual bool keyDown(const std::string& name) const = 0;
    virtual bool keyUp(const std::string& name) const = 0;
    /// Primary pointer position in screen pixels (origin bottom left).
    virtual Vec2 pointerPosition() const = 0;
    virtual bool pointerPressed() const = 0;   ///< went down this frame
    virtual bool pointerHeld() const = 0;      ///< down this frame
    virtual bool pointerReleased() const = 0;  ///< went up this frame
    virtual void setPointerVisible(bool visible) = 0;
    virtual bool pointerVisible() const = 0;
    virtual void setPointerLocked(bool locked) = 0;
    virtual bool pointerLocked() const = 0;
    /// Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
};

}  // namespace qf

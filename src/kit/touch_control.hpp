#pragma once
// An on-screen control of the touch-input kit: the UI element it sits on is the area a
// touch (or a mouse press on it) works in. The host turns touches there into the kit's
// named axes, buttons and keys; a touch that starts on a control belongs to it until it
// ends, so a touch on the fire button never moves the aim.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Kinds of on-screen control.
namespace touch_controls {
inline constexpr const char* kStick = "stick";    ///< analog move stick: "Horizontal"/"Vertical" -1..1
inline constexpr const char* kLook = "look";      ///< look area: drag deltas as "Mouse X"/"Mouse Y"
inline constexpr const char* kButton = "button";  ///< held while touched: the named button ("Fire1")
inline constexpr const char* kKey = "key";        ///< held while touched: the named key ("R")
}  // namespace touch_controls

class TouchControl : public Component {
public:
    std::string kind = touch_controls::kButton;
    std::string input;           ///< the button or key name (button and key kinds)
    float lookSpeed = 0.15f;     ///< look kind: axis units per canvas unit dragged
    static void reflect(TypeBuilder<TouchControl>& t);
};

}  // namespace qf

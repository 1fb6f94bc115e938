#pragma once
// Which UI elements the desktop's pointers and keys act on.
#include <string>

#include "platform/math.hpp"

namespace qf {

class Button;
class GameObject;
class TouchControl;
class UiLayout;
struct UiElement;

/// A mouse press, touch or gamepad cursor press can take this object: it has a Button,
/// a Slider or a TouchControl.
bool takesPointer(const GameObject& object);

/// The element a press at `pixel` takes (the front-most one that takesPointer), or nullptr.
const UiElement* pointerTargetAt(const UiLayout& layout, Vec2 pixel);

/// The front-most shown, interactable Button whose object has a KeyShortcut for `key` and
/// that nothing covers at its centre, or nullptr.
Button* shortcutButton(const UiLayout& layout, const std::string& key);

/// The enabled TouchControl of a shown `object`, or nullptr (also for a null object).
TouchControl* shownTouchControl(const GameObject* object);

}  // namespace qf

#pragma once
// How the autoplay bot presses menu and panel buttons: exactly as a player does, by clicking
// a shown Button whose binding runs the wanted operation. It never calls an operation itself.
#include <string>

namespace qf {

class Button;
class Runtime;

/// The first shown, enabled and interactable Button (depth-first in scene order) with a
/// binding that runs `operation` of a component of type `component`, or nullptr.
Button* findButtonFor(const Runtime& runtime, const std::string& component, const std::string& operation);

/// Clicks that button (Button::click); false when no such button is shown.
bool pressButtonFor(const Runtime& runtime, const std::string& component, const std::string& operation);

}  // namespace qf

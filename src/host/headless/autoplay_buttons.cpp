// Finding the button a player would press for an operation.
#include "host/headless/autoplay_buttons.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

// Only the binding's stored names are compared and nothing is run. A binding without a target does
// not count, even when both names match.
bool runsOperation(const Button& button, const std::string& component, const std::string& operation) {
    return std::any_of(button.onClick.begin(), button.onClick.end(), [&](const Binding& binding) {
        return binding.operation == operation && binding.component == component && binding.target;
    });
}

}  // namespace

Button* findButtonFor(const Runtime& runtime, const std::string& component, const std::string& operation) {
    Button* found = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {
        // The walk cannot be cut short, so later objects are skipped once a button is found.
        // Objects about to be destroyed are passed over.
        if (found != nullptr || object.destroyPending()) return;
        // Going through all components lets a second Button on the same object match when the
        // first does not.
        for (const auto& c : object.components()) {
            auto* button = dynamic_cast<Button*>(c.get());
            if (button == nullptr || !button->activeAndEnabled() || !button->interactable) continue;
            if (runsOperation(*button, component, operation)) {
                found = button;
                return;
            }
        }
    });
    return found;
}

bool pressButtonFor(const Runtime& runtime, const std::string& component, const std::string& operation) {
    Button* button = findButtonFor(runtime, component, operation);
    // The result is that of click() itself, so false can also mean that a button was found but its
    // click reported false.
    return button != nullptr && button->click();
}

}  // namespace qf

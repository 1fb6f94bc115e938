// Which UI elements the desktop's pointers and keys act on.
#include "host/desktop/ui_targets.hpp"

#include "host/desktop/ui_layout.hpp"
#include "kit/touch_control.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace qf {

bool takesPointer(const GameObject& object) {
    return object.getComponent<Button>() != nullptr || object.getComponent<Slider>() != nullptr ||
           object.getComponent<TouchControl>() != nullptr;
}

const UiElement* pointerTargetAt(const UiLayout& layout, Vec2 pixel) {
    return layout.topmostAt(pixel, takesPointer);
}

Button* shortcutButton(const UiLayout& layout, const std::string& key) {
    const auto& elements = layout.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const GameObject* object = it->object.get();
        if (object == nullptr || !it->interactable) continue;
        const auto* shortcut = object->getComponent<KeyShortcut>();
        auto* button = object->getComponent<Button>();
        if (shortcut == nullptr || shortcut->key != key || button == nullptr) continue;
        // Only a button a finger could press: one that a panel drawn over it hides (the
        // pause button under the loading panel) takes no key either.
        const UiElement* reachable = pointerTargetAt(layout, it->rect.center());
        if (reachable == nullptr || reachable->object.get() != object) continue;
        if (button->interactable && button->activeAndEnabled()) return button;
    }
    return nullptr;
}

TouchControl* shownTouchControl(const GameObject* object) {
    auto* control = object != nullptr ? object->getComponent<TouchControl>() : nullptr;
    return control != nullptr && control->activeAndEnabled() ? control : nullptr;
}

}  // namespace qf

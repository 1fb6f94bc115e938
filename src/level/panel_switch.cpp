/*
 * Shows or hides one target object through two bindable operations, and logs a warning with the
 * component's path when the target is missing.
 */
#include "level/panel_switch.hpp"

#include "platform/log.hpp"

namespace qf {

void PanelSwitch::Show() {
    if (GameObject* panel = target.get()) {
        panel->show();
    } else {
        log::warning("PanelSwitch at {}: no target to show", gameObject().path());
    }
}

void PanelSwitch::Hide() {
    if (GameObject* panel = target.get()) {
        panel->hide();
    } else {
        log::warning("PanelSwitch at {}: no target to hide", gameObject().path());
    }
}

void PanelSwitch::reflect(TypeBuilder<PanelSwitch>& t) {
    // Button bindings refer to these operation names, so they must stay as the scenes spell them.
    t.field("target", &PanelSwitch::target).op("Show", &PanelSwitch::Show).op("Hide", &PanelSwitch::Hide);
}

}  // namespace qf

// MenuHealing: the healing panel's buttons.
#include "damage/menu_healing.hpp"

#include "damage/demo_scenes.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

// Frees the pointer and finds the HealingEvents on the panel's own object; each heal button then
// hands it a fixed amount and the current target, or does nothing when there is none.
void MenuHealing::start() {
    world().input().setPointerVisible(true);
    world().input().setPointerLocked(false);
    // Replaces any reference that scene data gave this field.
    healing = Ref<HealingEvents>(gameObject().getComponent<HealingEvents>());
    if (!healing) log::warning("{}: MenuHealing: no HealingEvents on this object; its buttons heal nothing",
                               gameObject().path());
}

void MenuHealing::AddTotalHealth() {
    if (HealingEvents* h = healing.get()) h->HealTotal(kTotalHeal, target.get());
}

// The id is passed on unchecked. It is a healing id, not a limb id: 9 means Extra1, whose limb id
// is 11.
void MenuHealing::AddtoLimbHealth(int limbID) {
    if (HealingEvents* h = healing.get()) h->HealSpecificLimb(kLimbHeal, limbID, target.get());
}

void MenuHealing::AddtoAllLimbs() {
    if (HealingEvents* h = healing.get()) h->HealAllLimbs(kAllLimbsHeal, target.get());
}

void MenuHealing::MainMenu() { world().loadScene(demo_scenes::kHub); }

void MenuHealing::reflect(TypeBuilder<MenuHealing>& t) {
    t.field("target", &MenuHealing::target)
        .field("healing", &MenuHealing::healing)
        .op("AddTotalHealth", &MenuHealing::AddTotalHealth)
        .op("AddtoLimbHealth", &MenuHealing::AddtoLimbHealth)
        .op("AddtoAllLimbs", &MenuHealing::AddtoAllLimbs)
        .op("MainMenu", &MenuHealing::MainMenu);
}

}  // namespace qf

// Raising the health notifications from the bar's value, once per frame.
#include "fx/health_bar_event_handler.hpp"

#include "fx/health_bar.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

void HealthBarEventHandler::start() {
    healthBar = Ref<HealthBar>(gameObject().getComponent<HealthBar>());
    if (!healthBar) {
        log::warning("{}: HealthBarEventHandler needs a HealthBar on the same object; it raises nothing",
                     gameObject().path());
        return;
    }
    // HealthBar sets its full health in awake, so the value is ready here. Starting from it means
    // that a bar still at full health raises nothing in the first update.
    lastHealth = healthBar->GetDefaultHealth();
}

// At most one branch runs per frame. With full health 100, a drop to 60 raises decrease and change
// and counts a hit. A return to 100 raises increase and change, and the restore follows a frame
// later, when the value equals lastHealth again.
void HealthBarEventHandler::update() {
    const HealthBar* bar = healthBar.get();
    if (bar == nullptr) return;
    curHealth = bar->GetCurrentHealth();
    if (curHealth <= 0.0f && !isDead) {
        world().runBindings(OnDeath);
        // Keeps death from being raised again while health stays at zero. lastHealth is left as it
        // was, so the next frame at zero still takes the decrease branch.
        isDead = true;
    } else if (curHealth > lastHealth && curHealth != 0.0f) {
        world().runBindings(OnHealthIncrease);
        world().runBindings(OnHalthChange);
        // A rise above zero counts as a revival, so a later death is raised again.
        isDead = false;
        lastHealth = curHealth;
    } else if (curHealth < lastHealth) {
        world().runBindings(OnHealthDecrease);
        world().runBindings(OnHalthChange);
        lastHealth = curHealth;
        ++hitsCount;
    } else if (curHealth == bar->GetDefaultHealth() && hitsCount > 0) {
        world().runBindings(OnHealthRestored);
        hitsCount = 0;
    }
}

void HealthBarEventHandler::reflect(TypeBuilder<HealthBarEventHandler>& t) {
    t.field("OnHealthDecrease", &HealthBarEventHandler::OnHealthDecrease)
        .field("OnDeath", &HealthBarEventHandler::OnDeath)
        .field("OnHealthIncrease", &HealthBarEventHandler::OnHealthIncrease)
        .field("OnHalthChange", &HealthBarEventHandler::OnHalthChange)
        .field("OnHealthRestored", &HealthBarEventHandler::OnHealthRestored)
        .field("curHealth", &HealthBarEventHandler::curHealth)
        .field("lastHealth", &HealthBarEventHandler::lastHealth)
        .field("isDead", &HealthBarEventHandler::isDead)
        .field("hitsCount", &HealthBarEventHandler::hitsCount)
        .op("ResetHitsCount", &HealthBarEventHandler::ResetHitsCount);
}

}  // namespace qf

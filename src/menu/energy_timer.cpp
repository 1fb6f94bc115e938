#include "menu/energy_timer.hpp"

#include <string>

#include "menu/reward_clock.hpp"
#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
void EnergyTimer::start() { storeNow(*this, keys::kEnergyTime); }

void EnergyTimer::update() {
    SettingsStore& store = world().store();
    setLabel(cashCount, std::to_string(store.getInt(keys::kCash)));
    setLabel(goldCount, std::to_string(store.getInt(keys::kGold)));
    setLabel(energyCount, std::to_string(store.getInt(keys::kEnergy)));
    if (store.getInt(keys::kEnergy) >= kFullEnergy) {
        setLabel(time, countdownText(0));
        return;
    }
    // The whole time counts, days included; a start time that does not read counts as long past.
    const std::int64_t since = secondsSinceStored(*this, keys::kEnergyTime).value_or(kRefillSeconds);
    if (since >= kRefillSeconds) store.setInt(keys::kEnergy, kFullEnergy);
    // One second short of the time left: 00:59:59 right after the start.
    setLabel(time, countdownText(kRefillSeconds - 1 - since));
}

void EnergyTimer::reflect(TypeBuilder<EnergyTimer>& t) {
    t.field("cashCount", &EnergyTimer::cashCount).field("goldCount", &EnergyTimer::goldCount);
    t.field("energyCount", &EnergyTimer::energyCount).field("time", &EnergyTimer::time);
}

}  // namespace qf

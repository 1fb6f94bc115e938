// Stored start times and countdowns of the reward timers.
#include "menu/reward_clock.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/clock.hpp"
#include "platform/component.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace qf {

// The text is local wall-clock time in the form that parseIsoLocal() reads back in
// secondsSinceStored().
void storeNow(Component& owner, const char* key) {
    owner.world().store().setString(key, formatIsoLocal(owner.world().clock().now()));
}

std::optional<std::int64_t> secondsSinceStored(Component& owner, const char* key) {
    SettingsStore& store = owner.world().store();
    const std::string text = store.getString(key);
    const std::optional<LocalSeconds> since = parseIsoLocal(text);
    if (!since) {
        log::warning("{} at {}: \"{}\" holds \"{}\", which is no date and time; counted as long past",
                     owner.typeName(), owner.gameObject().path(), key, text);
        return std::nullopt;
    }
    const LocalSeconds now = owner.world().clock().now();
    // A start equal to now is not in the future; it yields 0 further down without a write.
    if (*since > now) {
        storeNow(owner, key);  // the clock went back: count from now, never longer than the interval
        return 0;
    }
    // `since` is at or before `now` here, so the result is not negative. Whole days are included:
    // 26 hours give 93600.
    return elapsedBetween(*since, now).totalSeconds;
}

// Hours do not wrap at a day: 3661 gives 01:01:01 and 90000 gives 25:00:00. A negative count is
// raised to 0 first.
std::string countdownText(std::int64_t seconds) {
    const std::int64_t left = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

}  // namespace qf

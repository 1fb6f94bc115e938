#pragma once
// The wall-clock side of the reward timers (the free spin, the energy refill): stored start
// times as ISO 8601 local text, the whole time passed since them, and the countdown text.
//
// A stored time that does not read back counts as long past (the reward is due) and is
// logged as a warning; a stored time in the future (the phone's clock was set back) is
// replaced by now, so no wait is ever longer than its interval.
#include <cstdint>
#include <optional>
#include <string>

namespace qf {

class Component;

/// Writes now into the string key `key` as "YYYY-MM-DDTHH:MM:SS".
void storeNow(Component& owner, const char* key);

/// Whole seconds from the time stored under `key` to now (0 after a clock set back, which
/// writes now); nothing when the text does not read, with a warning naming `owner`.
std::optional<std::int64_t> secondsSinceStored(Component& owner, const char* key);

/// "HH:MM:SS" of `seconds` (each part at least two digits); never below "00:00:00".
std::string countdownText(std::int64_t seconds);

}  // namespace qf

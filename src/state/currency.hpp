#pragma once
// The one place where currencies and counts change: every payment, price and counted event
// adds through here, so a stored value can never wrap around (a signed overflow is undefined
// and would save a negative balance).
#include <cstdint>
#include <limits>
#include <string>

namespace qf {

class SettingsStore;

namespace currency {

/// held + amount, held at the int limits instead of wrapping.
constexpr std::int32_t sum(std::int32_t held, std::int32_t amount) {
    const std::int64_t total = std::int64_t{held} + amount;
    if (total > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (total < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(total);
}

/// The next amount of a reward that doubles after each payment: twice `amount`, or `amount`
/// itself once doubling would pass the int limit (the reward stops growing there).
constexpr std::int32_t doubled(std::int32_t amount) {
    const std::int64_t twice = std::int64_t{amount} * 2;
    const bool fits = twice <= std::numeric_limits<std::int32_t>::max() && twice >= std::numeric_limits<std::int32_t>::min();
    return fits ? static_cast<std::int32_t>(twice) : amount;
}

/// Adds `amount` (negative: takes it away) to the stored int `key`, saturating; the new value.
std::int32_t add(SettingsStore& store, const std::string& key, std::int32_t amount);

}  // namespace currency
}  // namespace qf

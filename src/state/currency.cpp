/*
 * Reads a stored count, adds to it with saturation and writes the result back.
 */
#include "state/currency.hpp"

#include "platform/settings_store.hpp"

namespace qf::currency {

std::int32_t add(SettingsStore& store, const std::string& key, std::int32_t amount) {
    const std::int32_t value = sum(store.getInt(key), amount);
    store.setInt(key, value);
    return value;
}

}  // namespace qf::currency

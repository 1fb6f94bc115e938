// The catalogue store's price tag: what the selected entry costs, in words a player reads.
#include <gtest/gtest.h>

#include "armory/store_price_tag.hpp"
#include "state/weapon_records.hpp"

namespace qf {
namespace {

// The rows fix a precedence: bought wins whatever the price, then a price of 0 reads as free, and
// only what remains shows prefix, number and unit.
TEST(StorePriceTag, SaysOwnedFreeOrThePriceInGoldWithItsPrefix) {
    const struct {
        bool bought;
        int price;
        // Joined straight onto the number, so a prefix has to bring its own trailing space.
        const char* prefix;
        const char* tag;
        const char* reason;
    } cases[] = {
        {true, 0, "", "Owned", "unlocking leaves a bought entry at price 0"},
        {true, 150, "", "Owned", "a file that kept the price of a bought entry still owns it"},
        {false, 0, "", "Free", "an entry priced 0 that is not bought yet"},
        {false, 150, "", "150 gold", "the store unlocks for gold only"},
        {false, 150, "Buy \u00B7 ", "Buy \u00B7 150 gold", "the Buy button says what it costs"},
        {false, 0, "Buy \u00B7 ", "Free", "nothing to pay: no \"Buy ·\" before \"Free\""},
        {true, 0, "Buy \u00B7 ", "Owned", "the prefix goes before a price only"},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so no row inherits the bought flag or price of the one before.
        Weapons entry;
        entry.buy = c.bought;
        entry.price = c.price;
        // A mismatch does not end the loop, so one run reports each failing row with its reason.
        EXPECT_EQ(StorePriceTag::tagFor(entry, c.prefix), c.tag) << c.reason;
    }
}

}  // namespace
}  // namespace qf

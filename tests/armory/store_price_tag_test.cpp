// The catalogue store's price tag: what the selected entry costs, in words a player reads.
#include <gtest/gtest.h>

#include "armory/store_price_tag.hpp"
#include "state/weapon_records.hpp"

namespace qf {
namespace {

TEST(StorePriceTag, SaysOwnedFreeOrThePriceInGold) {
    const struct {
        bool bought;
        int price;
        const char* tag;
        const char* reason;
    } cases[] = {
        {true, 0, "Owned", "unlocking leaves a bought entry at price 0"},
        {true, 150, "Owned", "a file that kept the price of a bought entry still owns it"},
        {false, 0, "Free", "an entry priced 0 that is not bought yet"},
        {false, 150, "150 gold", "the store unlocks for gold only"},
    };
    for (const auto& c : cases) {
        Weapons entry;
        entry.buy = c.bought;
        entry.price = c.price;
        EXPECT_EQ(StorePriceTag::tagFor(entry), c.tag) << c.reason;
    }
}

}  // namespace
}  // namespace qf

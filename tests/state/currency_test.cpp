// Currency arithmetic stops at the int limits instead of wrapping round, and the doubling
// reward stops growing where doubling would pass them.
#include "state/currency.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/memory_store.hpp"

namespace qf {
namespace {

// The limits are 2147483647 and -2147483648, and the rows are built from them so that each one
// sits just inside or just past an edge.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Currency, SumsStopAtTheLimits) {
    struct Row {
        const char* reason;
        std::int32_t held, amount, expected;
    };
    // kMax - 100 plus 200 would pass the maximum by 100 and gives kMax. kMin + 10 minus 150 would
    // fall 140 below the minimum and gives kMin.
    const Row rows[] = {
        {"an ordinary payment", 500, 200, 700},
        {"a price taken away", 150, -150, 0},
        {"a win with gold near the maximum", kMax - 100, 200, kMax},
        {"at the maximum already", kMax, 1, kMax},
        {"an odd negative balance charged again", kMin + 10, -150, kMin},
        {"the largest amounts", kMax, kMax, kMax},
    };
    for (const Row& row : rows) EXPECT_EQ(currency::sum(row.held, row.amount), row.expected) << row.reason;
}

TEST(Currency, TheDoublingRewardStopsAtItsCeiling) {
    struct Row {
        const char* reason;
        std::int32_t amount, expected;
    };
    // Unlike a sum, a doubling that does not fit leaves the amount as it was instead of moving it
    // to the limit. kMax / 2 is 1073741823 and doubles to 2147483646, which fits; 1073741824 would
    // become 2147483648, one too many, and stays.
    const Row rows[] = {
        {"doubles", 50, 100},
        {"0 stays 0", 0, 0},
        {"the last doubling that fits", kMax / 2, kMax - 1},
        {"one more would pass the maximum: it stays", kMax / 2 + 1, kMax / 2 + 1},
        {"a negative scene value stops at the minimum's side", kMin / 2 - 1, kMin / 2 - 1},
    };
    for (const Row& row : rows) EXPECT_EQ(currency::doubled(row.amount), row.expected) << row.reason;
}

TEST(Currency, AddWritesTheSaturatedValue) {
    MemoryStore store;
    store.setInt("gold", kMax - 5);
    // The returned value is the one stored, already limited, so a caller can show it without
    // reading the key again.
    EXPECT_EQ(currency::add(store, "gold", 200), kMax);
    EXPECT_EQ(store.getInt("gold"), kMax);
    EXPECT_EQ(currency::add(store, "cash", -3), -3) << "a key never written starts at 0";
}

}  // namespace
}  // namespace qf

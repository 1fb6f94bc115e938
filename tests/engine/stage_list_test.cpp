// A stage list's entries added and removed between visits: each entry still in the list is
// visited once, in attach order, however it got there.
#include "engine/stage_list.hpp"

#include <array>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/component.hpp"

namespace qf {
namespace {

using ::testing::ElementsAreArray;

class Entry final : public Component {};

struct Step {
    char what;  // 'a' add, 'r' remove, 'v' visit (and keep what it saw)
    unsigned long long order;
};

struct StageCase {
    const char* reason;
    std::vector<Step> steps;
    std::vector<unsigned long long> lastVisit;
    std::size_t size;
};

std::vector<StageCase> stageCases() {
    return {
        {"removed before the first visit", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 2}, {'v', 0}}, {1, 3}, 2},
        {"removed and added again before a visit: once", {{'a', 1}, {'a', 2}, {'r', 2}, {'a', 2}, {'v', 0}}, {1, 2}, 2},
        {"added after a visit, one of them removed",
         {{'a', 1}, {'a', 2}, {'v', 0}, {'a', 4}, {'a', 5}, {'r', 4}, {'v', 0}},
         {1, 2, 5},
         3},
        {"added out of order, removed and added again",
         {{'a', 5}, {'a', 3}, {'r', 5}, {'a', 5}, {'r', 3}, {'v', 0}},
         {5},
         1},
        {"every entry removed, some before and some after a visit",
         {{'a', 1}, {'a', 2}, {'v', 0}, {'a', 3}, {'r', 1}, {'r', 3}, {'r', 2}, {'v', 0}},
         {},
         0},
    };
}

void PrintTo(const StageCase& row, std::ostream* os) { *os << row.reason; }

class StageListTable : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageListTable, VisitsEachEntryStillThereOnceInOrder) {
    const StageCase& row = GetParam();
    std::array<Entry, 8> entries;
    StageList list;
    std::vector<unsigned long long> seen;
    for (const Step& step : row.steps) {
        if (step.what == 'a') list.add(&entries[step.order], step.order);
        if (step.what == 'r') list.remove(step.order);
        if (step.what == 'v') {
            seen.clear();
            list.visit(100, [&](Component& c) { seen.push_back(static_cast<unsigned long long>(static_cast<Entry*>(&c) - &entries[0])); });
        }
    }
    EXPECT_THAT(seen, ElementsAreArray(row.lastVisit)) << row.reason;
    EXPECT_EQ(list.size(), row.size) << row.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, StageListTable, ::testing::ValuesIn(stageCases()));

// Entries added during a visit, after the one being visited, are visited in it; one of them
// removed again before its turn is skipped.
TEST(StageList, AnEntryAddedAndRemovedDuringAVisitIsSkipped) {
    std::array<Entry, 8> entries;
    StageList list;
    list.add(&entries[1], 1);
    list.add(&entries[2], 2);
    std::vector<long> seen;
    list.visit(100, [&](Component& c) {
        const long at = static_cast<Entry*>(&c) - &entries[0];
        seen.push_back(at);
        if (at != 1) return;
        list.add(&entries[4], 4);
        list.add(&entries[5], 5);
        list.remove(4);
    });
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, 5));
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace qf

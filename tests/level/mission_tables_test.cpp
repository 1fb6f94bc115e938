// The mission level tables, row by row as the design lists them.
#include <cmath>
#include <limits>
#include <numeric>

#include <gtest/gtest.h>

#include "level/count_down.hpp"
#include "level/mission_tables.hpp"

namespace qf {
namespace {

// Compares the mission lookups with expected values written out here: a sheet of thirty rows,
// campaign sums, and case tables for stars, gates, lighting, sound and the countdown text. The
// functions are called with plain numbers and need no world, so the tests share no changing state
// and can run in any order. The sheet is a second copy of the design values, so a deliberate
// change to a level has to be made here as well, and in the sums if it touches a reward.
struct LevelRow {
    int level;
    int enemies;
    // The wording is compared exactly, including the leading zero in "02:30" and "02:00" for
    // levels 18 and 19.
    const char* mission2;
    const char* mission3;
    int seconds;  // the countdown's budget
    int cash;
    int gold;
};

// The design sheet of the thirty missions (spawn entry n - 1 is implied by the level).
constexpr LevelRow kSheet[] = {
    {1, 2, "Target Time->4:30", "Over 60% HP", 180, 150, 5},
    {2, 2, "Over 60% HP", "3 HeadShots", 180, 170, 7},
    {3, 3, "Target Time->3:30", "4 HeadShots", 200, 150, 10},
    {4, 3, "Target Time->3:00", "Over 55% HP", 200, 170, 12},
    {5, 4, "Over 50% HP", "4 HeadShots", 220, 200, 14},
    {6, 4, "Over 60% HP", "4 HeadShots", 230, 210, 16},
    {7, 5, "Target Time->2:30", "Over 60% HP", 230, 220, 18},
    {8, 5, "Over 60% HP", "5 HeadShots", 250, 230, 20},
    {9, 6, "Target Time->2:30", "5 HeadShots", 250, 240, 21},
    {10, 6, "Over 60% HP", "5 HeadShots", 250, 250, 22},
    {11, 7, "Target Time->3:30", "Over 40% HP", 250, 260, 24},
    {12, 7, "Target Time->2:30", "5 HeadShots", 250, 270, 26},
    {13, 8, "Target Time->3:30", "Over 40% HP", 300, 280, 28},
    {14, 8, "Target Time->4:00", "Over 40% HP", 400, 290, 30},
    {15, 9, "Target Time->3:30", "5 HeadShots", 400, 300, 32},
    {16, 9, "Target Time->3:00", "Over 40% HP", 450, 310, 34},
    {17, 10, "5 HeadShots", "Over 35% HP", 450, 320, 36},
    {18, 10, "Target Time->02:30", "5 HeadShots", 450, 330, 38},
    {19, 11, "Target Time->02:00", "Over 30% HP", 450, 340, 40},
    {20, 11, "Target Time->2:00", "4 HeadShots", 450, 350, 42},
    {21, 12, "Target Time->2:30", "5 HeadShots", 450, 360, 44},
    {22, 12, "Target Time->2:00", "Over 30% HP", 450, 370, 46},
    {23, 13, "Target Time->2:30", "6 HeadShots", 450, 380, 48},
    {24, 13, "Target Time->2:00", "Over 30% HP", 500, 390, 50},
    {25, 14, "Target Time->2:00", "6 HeadShots", 600, 400, 52},
    {26, 14, "Target Time->2:30", "Over 30% HP", 600, 410, 54},
    {27, 15, "Target Time->2:30", "7 HeadShots", 600, 420, 56},
    {28, 15, "Target Time->2:30", "Over 20% HP", 600, 430, 58},
    {29, 16, "Target Time->3:30", "8 HeadShots", 600, 450, 60},
    {30, 16, "Target Time->3:30", "Over 20% HP", 600, 500, 70},
};

TEST(MissionTables, EveryLevelHasItsRow) {
    for (const LevelRow& row : kSheet) {
        // Adds the level number to the failure messages below, which would otherwise not say which
        // row broke.
        SCOPED_TRACE(row.level);
        EXPECT_EQ(mission::enemyTotal(row.level), row.enemies);
        const auto lines = mission::objectives(row.level);
        // ASSERT, because the next lines read through the result. A missing row ends the whole
        // test here, and the later levels go unchecked.
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(lines->mission2, row.mission2);
        EXPECT_EQ(lines->mission3, row.mission3);
        EXPECT_EQ(mission::timeBudget(row.level), row.seconds);
        const auto paid = mission::reward(row.level);
        ASSERT_TRUE(paid.has_value());
        EXPECT_EQ(paid->cash, row.cash);
        EXPECT_EQ(paid->gold, row.gold);
    }
}

TEST(MissionTables, NumbersOutsideTheLevelsMatchNoRow) {
    // 0 and 31 are the nearest numbers outside each end of the range, and -1 covers negative
    // input.
    for (int level : {0, 31, -1}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(mission::enemyTotal(level));
        EXPECT_FALSE(mission::objectives(level));
        EXPECT_FALSE(mission::timeBudget(level));
        EXPECT_FALSE(mission::reward(level));
        EXPECT_FALSE(mission::ambientSound(level));
        // Lighting has no empty result: outside the levels it answers Either, the same value that
        // levels 1, 13 and 30 get.
        EXPECT_EQ(mission::lighting(level), mission::Lighting::Either);
    }
}

// A second check on the rewards: a wrong figure entered in both the table and the sheet would pass
// row by row but change these totals.
TEST(MissionTables, ThirtyWinsPayTheCampaignSums) {
    int cash = 0;
    int gold = 0;
    for (int level = 1; level <= 30; ++level) {
        // Read without a check, so this relies on levels 1 to 30 all having a reward, which
        // EveryLevelHasItsRow asserts.
        cash += mission::reward(level)->cash;
        gold += mission::reward(level)->gold;
    }
    EXPECT_EQ(cash, 9150);
    EXPECT_EQ(gold, 1013);
}

TEST(MissionTables, StarRules) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* reason;
        int level;
        // Filled by position: time used in seconds, health in percent, head shots.
        mission::RunResult run;
        bool star2;
        bool star3;
    };
    // Limits are inclusive. In level 1 the target 4:30 is 270 s, so 270.0 earns star 2 and 270.5
    // does not; 60.0 health earns star 3 and 59.9 does not. A NaN health fails the comparison, so
    // level 1 loses star 3 but keeps star 2, which depends on time.
    const Case cases[] = {
        {"level 1, quick and healthy", 1, {100.0f, 80.0f, 0}, true, true},
        {"level 1, time used up to the limit", 1, {270.0f, 59.9f, 0}, true, false},
        {"level 1, too slow", 1, {270.5f, 60.0f, 9}, false, true},
        {"level 1, health not a number (0 / 0)", 1, {10.0f, nan, 0}, true, false},
        {"level 2, healthy with three head shots", 2, {500.0f, 60.0f, 3}, true, true},
        {"level 2, two head shots", 2, {0.0f, 61.0f, 2}, true, false},
        {"level 30 ignores time", 30, {999.0f, 10.0f, 3}, false, true},
        {"level 12, health not a number", 12, {0.0f, nan, 0}, false, false},
        {"no level", 0, {0.0f, 100.0f, 10}, false, false},
    };
    for (const Case& c : cases) {
        const mission::StarsEarned stars = mission::starsEarned(c.level, c.run);
        EXPECT_EQ(stars.star2, c.star2) << c.reason;
        EXPECT_EQ(stars.star3, c.star3) << c.reason;
    }
}

// The function sees just the level, so opens does not mean that the player has enough stars; the
// caller still has to compare them with minimumStars.
TEST(MissionTables, NextLevelGate) {
    struct Case {
        int level;
        int firstLevel;
        int minimumStars;
        bool opens;
    };
    // The rows stand on both sides of each change: 9 and 10, 19 and 20, 29 and 30. Levels 10 and
    // 19 ask for 22 stars with first level 1, levels 20 and 29 for 23 with first level 11, and 30
    // opens nothing.
    const Case cases[] = {
        {0, 0, 0, true},    {1, 0, 0, true},    {9, 0, 0, true},    {10, 1, 22, true},
        {19, 1, 22, true},  {20, 11, 23, true}, {29, 11, 23, true}, {30, 0, 0, false},
        {31, 0, 0, false},
    };
    for (const Case& c : cases) {
        const mission::Gate gate = mission::nextLevelGate(c.level);
        EXPECT_EQ(gate.firstLevel, c.firstLevel) << "level " << c.level;
        EXPECT_EQ(gate.minimumStars, c.minimumStars) << "level " << c.level;
        EXPECT_EQ(gate.opens, c.opens) << "level " << c.level;
    }
}

TEST(MissionTables, RatingLightingAndAmbientSound) {
    for (int level = 1; level <= 30; ++level) {
        // All thirty levels are compared, so an extra rating prompt fails as well as a missing
        // one. The lighting checks below sample a few levels instead.
        const bool rating = level == 3 || level == 8 || level == 15 || level == 22 || level == 28;
        EXPECT_EQ(mission::offersRating(level), rating) << level;
    }
    for (int level : {2, 5, 8, 12, 23}) EXPECT_EQ(mission::lighting(level), mission::Lighting::Day) << level;
    for (int level : {10, 15, 18, 25, 27}) EXPECT_EQ(mission::lighting(level), mission::Lighting::Night) << level;
    for (int level : {1, 13, 30}) EXPECT_EQ(mission::lighting(level), mission::Lighting::Either) << level;

    const int sound1[] = {1, 5, 8, 12, 15, 19, 22, 26};
    const int sound3[] = {3, 6, 10, 13, 17, 20, 24, 27, 29};
    for (int level = 1; level <= 30; ++level) {
        // Sound 2 is the default for levels in neither list: level 8 expects 1, level 10 expects 3
        // and level 2 stays at 2. The lists share no level, so the order of the two loops does not
        // matter.
        int expected = 2;
        for (int n : sound1) expected = n == level ? 1 : expected;
        for (int n : sound3) expected = n == level ? 3 : expected;
        EXPECT_EQ(mission::ambientSound(level), expected) << level;
    }
}

TEST(CountDownText, MinutesAndTwoDigitSecondsRoundedHalfAway) {
    struct Case {
        float minutes;
        float seconds;
        const char* shown;
    };
    // 7.5 is exact in a float, so it is a true half and goes up to 8, while 7.4 goes down to 7.
    // Seconds are padded to two digits and minutes are not.
    const Case cases[] = {{2, 59.0f, "2:59"}, {0, 7.5f, "0:08"}, {0, 7.4f, "0:07"}, {10, 0.0f, "10:00"},
                          {0, 59.0f, "0:59"}};
    for (const Case& c : cases) EXPECT_EQ(countDownText(c.minutes, c.seconds), c.shown);
}

}  // namespace
}  // namespace qf

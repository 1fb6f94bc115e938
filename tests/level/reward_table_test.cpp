// The chapter level tables: reward per level, enemy totals, the page a restart returns to.
#include <gtest/gtest.h>

#include "level/gameplay_control.hpp"

namespace qf {
namespace {

struct RewardRow {
    int level;
    int gold;
    int unlockLevel;  // 0: no key written
    int chapter;      // 0: "Chapter" not written
};

// Every row as the game's design sheet lists it: page 2 from the win of level 10 (it unlocks
// level 11), page 3 from level 20, the first page after the last level, which unlocks nothing.
constexpr RewardRow kDesignSheet[] = {
    {1, 200, 1, 0},    {2, 250, 2, 0},    {3, 300, 3, 0},    {4, 320, 4, 0},    {5, 360, 5, 0},
    {6, 400, 6, 0},    {7, 430, 7, 0},    {8, 450, 8, 0},    {9, 480, 9, 0},    {10, 500, 10, 2},
    {11, 520, 11, 2},  {12, 525, 12, 2},  {13, 530, 13, 2},  {14, 540, 14, 2},  {15, 550, 15, 2},
    {16, 560, 16, 2},  {17, 580, 17, 2},  {18, 585, 18, 2},  {19, 590, 19, 2},  {20, 595, 20, 3},
    {21, 600, 21, 3},  {22, 610, 22, 3},  {23, 620, 23, 3},  {24, 630, 24, 3},  {25, 640, 25, 3},
    {26, 650, 26, 3},  {27, 660, 27, 3},  {28, 670, 28, 3},  {29, 680, 29, 3},  {30, 700, 0, 1},
};

TEST(LevelReward, EveryLevelPaysAndWritesItsRow) {
    for (const RewardRow& row : kDesignSheet) {
        const auto reward = levelReward(row.level);
        ASSERT_TRUE(reward.has_value()) << "level " << row.level;
        EXPECT_EQ(reward->gold, row.gold) << "level " << row.level;
        EXPECT_EQ(reward->unlockLevel, row.unlockLevel) << "level " << row.level;
        EXPECT_EQ(reward->chapter, row.chapter) << "level " << row.level;
    }
}

TEST(LevelReward, NumbersOutsideTheLevelsMatchNoRow) {
    EXPECT_FALSE(levelReward(0).has_value());
    EXPECT_FALSE(levelReward(31).has_value());
    EXPECT_FALSE(levelReward(-5).has_value());
}

TEST(LevelTables, EnemyTotalsAndRestartPages) {
    struct Case {
        const char* reason;
        int level;
        std::optional<int> enemies;
        std::optional<int> restartPage;
    };
    const Case cases[] = {
        {"level 1 has a single enemy", 1, 1, std::nullopt},
        {"level 2 has three", 2, 3, std::nullopt},
        {"from level 3 on: n + 2", 3, 5, std::nullopt},
        {"last of page 1 keeps Chapter", 10, 12, std::nullopt},
        {"first of page 2", 11, 13, 2},
        {"last of page 2", 20, 22, 2},
        {"first of page 3", 21, 23, 3},
        {"last level", 30, 32, 3},
        {"no level chosen", 0, std::nullopt, std::nullopt},
        {"past the last level", 31, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelEnemyTotal(c.level), c.enemies) << c.reason;
        EXPECT_EQ(restartChapterPage(c.level), c.restartPage) << c.reason;
    }
}

}  // namespace
}  // namespace qf

// The level selection: which levels are open, the locks its start hides, the level buttons
// that start only open levels through the loading screen, and the paging arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "menu/menu_world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::MenuWorld;

using LevelKeys = std::map<int, int>;  // level n -> value of its key "level"+n

// Levels missing from the map are not written, so their keys stay absent and count as not won. The
// key is dereferenced unchecked: pass only level numbers that levelKey has a key for.
void writeLevelKeys(SettingsStore& store, const LevelKeys& won) {
    for (const auto& [level, value] : won) store.setInt(*keys::levelKey(level), value);
}

// Level n reads the key of level n - 1, so these wins open every level up to 30.
LevelKeys allWon() {
    LevelKeys won;
    for (int n = 1; n <= kLevelLockCount; ++n) won[n] = 1;
    return won;
}

// This checks the rule alone, on a bare store without a scene. With only level 5 won, level 6
// opens because it reads level5, while level 5 stays locked because it reads level4. The two rows
// outside the range use allWon, so it is the range and not a missing win that is meant to refuse
// them.
TEST(LevelSelection, ALevelIsOpenWhenTheLevelBeforeItHasBeenWon) {
    struct Case {
        const char* reason;
        LevelKeys won;
        int level;
        bool open;
    };
    const Case cases[] = {
        {"level 1 is always open", {}, 1, true},
        {"fresh install: level 2 is locked", {}, 2, false},
        {"level 2 reads level1", {{1, 1}}, 2, true},
        {"a key holding 2 does not count as won", {{1, 2}}, 2, false},
        {"won out of order: level 6 reads level5 only", {{5, 1}}, 6, true},
        {"won out of order: level 5 stays locked without level4", {{5, 1}}, 5, false},
        {"level 11 reads level10", {{10, 1}}, 11, true},
        {"level 30 reads level29", {{29, 1}}, 30, true},
        {"no level 31", allWon(), 31, false},
        {"no level 0", allWon(), 0, false},
    };
    for (const Case& c : cases) {
        // A new store per row keeps the wins of one case from opening levels in the next.
        MemoryStore store;
        writeLevelKeys(store, c.won);
        EXPECT_EQ(levelUnlocked(store, c.level), c.open) << c.reason;
    }
}

// The rows cover what the start does with locks that are showing. The part after the loop covers
// the other direction, a lock already hidden on a level that is not open.
TEST(LevelSelection, TheStartHidesTheLockOfEveryOpenLevelAndShowsNone) {
    struct Case {
        const char* reason;
        LevelKeys won;
        std::vector<int> unlockedLevels;  // levels whose lock is hidden
    };
    const Case cases[] = {
        {"fresh install: all 29 locks stay", {}, {}},
        {"level5 won alone: only the lock of level 6 goes", {{5, 1}}, {6}},
        {"an odd value keeps the lock", {{3, 2}}, {}},
        {"every level won: every lock goes", allWon(),
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        writeLevelKeys(world.store, c.won);
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
        world.frames(1);  // the level selection starts once shown
        // Level 1 is always open and is not among the locks, so the check begins at 2.
        for (int level = 2; level <= keys::kLevelTotal; ++level) {
            // The open levels are listed by hand in the table and not computed with levelUnlocked,
            // so a mistake in that rule cannot hide itself by changing both sides.
            const bool unlocked = std::find(c.unlockedLevels.begin(), c.unlockedLevels.end(), level) != c.unlockedLevels.end();
            EXPECT_EQ(world.shown(fmt::format("/Canvas/LevelPanel/Lock {}", level)), !unlocked)
                << c.reason << ", lock of level " << level;
        }
    }
    MenuWorld world;
    // With level1 at 0, level 2 is locked. Its lock is hidden before the start runs, so a start
    // that set every lock both ways would bring it back and fail here.
    world.store.setInt(*keys::levelKey(1), 0);
    world.load(scenes::kMenu);
    world.setShown("/Canvas/LevelPanel/Lock 2", false);  // as a designer might leave it
    MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
    world.frames(1);
    EXPECT_FALSE(world.shown("/Canvas/LevelPanel/Lock 2")) << "the start never shows a lock";
}

// Every level gets its own world, since a started level hides the panel and begins loading. The
// handler name is built from the number, so a handler that writes another level's number is
// caught.
TEST(LevelSelection, AnOpenLevelsButtonWritesItsNumberAndHandsOverToTheLoadingScreen) {
    for (int level = 1; level <= keys::kLevelTotal; ++level) {
        MenuWorld world;
        writeLevelKeys(world.store, allWon());
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
        world.frames(1);
        // Opening the panel through OnPlay has already clicked once, so the count is compared with
        // this value and not with zero.
        const int clicksBefore = world.clicks();
        MenuWorld::call(world.component<LevelController>(), fmt::format("OnLevel{}", level));
        EXPECT_EQ(world.clicks(), clicksBefore + 1) << "level " << level;
        EXPECT_EQ(world.store.getInt(keys::kLevelCount), level);
        EXPECT_FALSE(world.shown("/Canvas/LevelPanel")) << "level " << level;
        EXPECT_TRUE(world.shown("/Canvas/LoadingPanel/LoadingScript")) << "level " << level;
        if (level == keys::kLevelTotal) {  // one walk through to the level scene is enough
            // Just past the 3 s wait of the loading screen.
            world.seconds(3.1);
            EXPECT_EQ(world.runtime.sceneIndex(), scenes::kLevel);
        }
    }
}

// A locked button must leave the stored level, the panel and the loading screen as they were. The
// third row shows that a level's own win does not open it: level 5 reads level4, which is absent.
TEST(LevelSelection, ALockedLevelsButtonOnlyClicks) {
    struct Case {
        const char* reason;
        LevelKeys won;
        int level;
    };
    const Case cases[] = {
        {"fresh install, level 2", {}, 2},
        {"fresh install, level 30", {}, 30},
        {"level 5 without level4, even with level5 won", {{5, 1}}, 5},
        {"level 2 with level1 holding 2", {{1, 2}}, 2},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        writeLevelKeys(world.store, c.won);
        // 17 is none of the levels tapped in the table, so a write by the handler would change it.
        world.store.setInt(keys::kLevelCount, 17);
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
        world.frames(1);
        const int clicksBefore = world.clicks();
        MenuWorld::call(world.component<LevelController>(), fmt::format("OnLevel{}", c.level));
        EXPECT_EQ(world.clicks(), clicksBefore + 1) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kLevelCount), 17) << c.reason << ": nothing written";
        EXPECT_TRUE(world.shown("/Canvas/LevelPanel")) << c.reason;
        EXPECT_FALSE(world.shown("/Canvas/LoadingPanel")) << c.reason;
        // Longer than the 3 s loading wait, so a load that had been started unseen would have left
        // the menu scene by now.
        world.seconds(4.0);
        EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu) << c.reason;
    }
}

/// Which of the pages and arrows are shown, as one comparable value.
struct PageView {
    // The pages are the objects Chapter 1 to Chapter 3, followed by the two arrows. The tables
    // fill these by position, so a change of order here changes the meaning of every row.
    bool page1, page2, page3, left, right;
    bool operator==(const PageView&) const = default;
};

// The test library prints a failed comparison through this operator. Page 2 with both arrows reads
// "pages 010 arrows 11".
std::ostream& operator<<(std::ostream& out, const PageView& v) {
    return out << "pages " << v.page1 << v.page2 << v.page3 << " arrows " << v.left << v.right;
}

// shown() takes the parents into account, so with the level panel hidden all five values read
// false. Show the panel before comparing views.
PageView pageView(const MenuWorld& world) {
    const std::string panel = "/Canvas/LevelPanel/";
    return {world.shown(panel + "Chapter 1"), world.shown(panel + "Chapter 2"), world.shown(panel + "Chapter 3"),
            world.shown(panel + "Left"), world.shown(panel + "Right")};
}

// All steps run in one world and each begins where the last one ended, so their order matters:
// page 1, 1, 2, 3, 3, 2, 1. The first step also relies on the scene opening on page 1.
TEST(LevelSelection, TheArrowsPageThroughThreePagesAndStopAtEitherEnd) {
    struct Step {
        const char* op;
        PageView after;
        const char* reason;
    };
    const Step steps[] = {
        {"OnLeft", {true, false, false, false, true}, "on page 1 the left arrow only clicks"},
        {"OnRight", {false, true, false, true, true}, "page 1 -> 2, the left arrow appears"},
        {"OnRight", {false, false, true, true, false}, "page 2 -> 3, the right arrow goes"},
        {"OnRight", {false, false, true, true, false}, "on page 3 the right arrow only clicks"},
        {"OnLeft", {false, true, false, true, true}, "page 3 -> 2, the right arrow comes back"},
        {"OnLeft", {true, false, false, false, true}, "page 2 -> 1, the left arrow goes"},
    };
    MenuWorld world;
    world.load(scenes::kMenu);
    MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
    world.frames(1);
    for (const Step& step : steps) {
        const int clicksBefore = world.clicks();
        MenuWorld::call(world.component<LevelController>(), step.op);
        EXPECT_EQ(pageView(world), step.after) << step.reason;
        EXPECT_EQ(world.clicks(), clicksBefore + 1) << step.reason;
    }
}

// Two pages are open at once here, which the arrows themselves do not produce, because only then
// does the order of the checks show. With pages 2 and 3 open, OnLeft must close 3 and stop on 2.
// Looking at page 2 first would open page 1 instead, and carrying on after page 3 would also end
// on page 1.
TEST(LevelSelection, OnlyTheFirstOpenPageFoundIsActedOn) {
    struct Case {
        const char* reason;
        const char* op;
        PageView before, after;
    };
    const Case cases[] = {
        {"OnLeft looks at page 3 before page 2", "OnLeft", {false, true, true, true, false},
         {false, true, false, true, true}},
        {"OnRight looks at page 1 before page 2", "OnRight", {true, true, false, false, true},
         {false, true, false, true, true}},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
        const std::string panel = "/Canvas/LevelPanel/";
        // All five flags are set, so a row does not depend on what the scene or OnPlay left
        // behind.
        world.setShown(panel + "Chapter 1", c.before.page1);
        world.setShown(panel + "Chapter 2", c.before.page2);
        world.setShown(panel + "Chapter 3", c.before.page3);
        world.setShown(panel + "Left", c.before.left);
        world.setShown(panel + "Right", c.before.right);
        MenuWorld::call(world.component<LevelController>(), c.op);
        EXPECT_EQ(pageView(world), c.after) << c.reason;
    }
}

// Page 1 is active by its own flag but its parent is hidden, so OnRight finds no open page and
// must not turn to page 2.
TEST(LevelSelection, APageCountsAsOpenOnlyWhileThePanelIsShown) {
    MenuWorld world;
    world.load(scenes::kMenu);  // the panel starts hidden, page 1 active inside it
    MenuWorld::call(world.component<LevelController>(), "OnRight");
    // Shown only after the call, so that pageView can read the flags.
    world.setShown("/Canvas/LevelPanel", true);
    EXPECT_EQ(pageView(world), (PageView{true, false, false, false, true}));
}

// OnPlay hides both main menu layers, so the way back has to show both again.
TEST(LevelSelection, BackLeavesForBothMainMenuLayers) {
    MenuWorld world;
    world.load(scenes::kMenu);
    MenuWorld::call(world.component<MainMenuUI>(), "OnPlay");
    world.setShown("/Canvas/MainBack", false);
    MenuWorld::call(world.component<LevelController>(), "OnBackLevel");
    EXPECT_FALSE(world.shown("/Canvas/LevelPanel"));
    EXPECT_TRUE(world.shown("/Canvas/MainBack"));
    EXPECT_TRUE(world.shown("/Canvas/MainFront"));
}

}  // namespace
}  // namespace qf

// The level selection's progress marks: which tile is the one to play next, and on a page of
// tiles the grey of locked levels, the marks of won ones, the highlight and the hint that a
// tap on a locked tile writes through the tile's own button.
#include "menu/level_selection_progress.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/object.hpp"
#include "state/stored_keys.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

using LevelKeys = std::map<int, int>;  // level n -> value of its key "level"+n

void write(SettingsStore& store, const LevelKeys& won, int lastPlayed) {
    for (const auto& [level, value] : won) store.setInt(*keys::levelKey(level), value);
    store.setInt(keys::kLevelCount, lastPlayed);
}

TEST(LevelSelectionProgress, TheTileToPlayNextFollowsTheLastLevelPlayed) {
    struct Case {
        const char* reason;
        LevelKeys won;
        int lastPlayed;
        int next;
    };
    const Case cases[] = {
        {"a first start: level 1", {}, 0, 1},
        {"nothing played yet, three won: the first not won", {{1, 1}, {2, 1}, {3, 1}}, 0, 4},
        {"level 2 won: level 3", {{1, 1}, {2, 1}}, 2, 3},
        {"level 2 lost or restarted: level 2 again", {{1, 1}}, 2, 2},
        {"a key holding 2 is not a win", {{1, 1}, {2, 2}}, 2, 2},
        {"the last level won stays the last", {{29, 1}, {30, 1}}, 30, 30},
        {"an odd stored level counts as none played", {{1, 1}}, 31, 2},
    };
    for (const Case& c : cases) {
        testing::TestWorld world;
        write(world.store, c.won, c.lastPlayed);
        EXPECT_EQ(LevelSelectionProgress::nextLevel(world.store), c.next) << c.reason;
    }
}

// One page of ten tiles, each a Button with an Image, a Label and the Done and Next marks.
class ProgressPage : public ::testing::Test {
protected:
    ProgressPage() {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());  // the tiles' binding names the type
        GameObject* panel = world.runtime.createObject("LevelPanel");
        panel->hide();
        GameObject* page = world.runtime.createObject("Chapter 1", panel);
        for (int n = 1; n <= 10; ++n) {
            GameObject* tile = world.runtime.createObject("Level " + std::to_string(n), page);
            tile->addComponent<Image>();
            tile->addComponent<Button>();
            world.runtime.createObject("Label", tile)->addComponent<Text>();
            world.runtime.createObject("Done", tile)->hide();
            world.runtime.createObject("Next", tile)->hide();
        }
        GameObject* hint = world.runtime.createObject("Hint", panel);
        progress = panel->addComponent<LevelSelectionProgress>();
        progress->pages = {Ref<GameObject>(page)};
        progress->hint = Ref<Text>(hint->addComponent<Text>());
        this->panel = panel;
        this->page = page;
    }
    GameObject* tile(int n) const { return page->child("Level " + std::to_string(n)); }
    bool marked(int n, const char* mark) const { return tile(n)->child(mark)->activeSelf(); }

    testing::TestWorld world;
    GameObject* panel = nullptr;
    GameObject* page = nullptr;
    LevelSelectionProgress* progress = nullptr;
};

TEST_F(ProgressPage, LockedTilesAreGreyWonOnesMarkedAndTheNextOneHighlighted) {
    write(world.store, {{1, 1}, {2, 1}}, 2);
    panel->show();
    world.frames(1);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(marked(n, "Done"), n <= 2);
        EXPECT_EQ(marked(n, "Next"), n == 3);
        EXPECT_EQ(tile(n)->getComponent<Image>()->color == "#FFFFFF", n <= 3) << "only open tiles keep their colour";
    }

    // Level 3 won while the panel was away: shown again, the marks move on.
    panel->hide();
    write(world.store, {{3, 1}}, 3);
    panel->show();
    world.frames(1);
    EXPECT_TRUE(marked(3, "Done"));
    EXPECT_TRUE(marked(4, "Next"));
    EXPECT_EQ(tile(4)->getComponent<Image>()->color, "#FFFFFF");
}

TEST_F(ProgressPage, TappingALockedTileSaysWhichLevelOpensIt) {
    write(world.store, {{1, 1}}, 1);
    panel->show();
    world.frames(1);
    ASSERT_TRUE(tile(5)->getComponent<Button>()->click());
    EXPECT_EQ(progress->hint->text, "Win level 4 to unlock");
    ASSERT_TRUE(tile(2)->getComponent<Button>()->click());
    EXPECT_EQ(progress->hint->text, "") << "an open tile clears the hint";
}

}  // namespace
}  // namespace qf

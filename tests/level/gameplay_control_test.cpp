// The chapter level controller's flow, phase by phase: a tiny scene of one level root and
// one enemy root for all thirty levels, the counters written as the kit rules write them,
// and the trail of phases the flow goes through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/gameplay_control.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Drives one chapter controller frame by frame and compares the phases it passes through with an
// expected trail. Each scene writes the level number, and later the kills and the death, into the
// world's settings store, where the controller finds them when frames run. killAll and playerDies
// only write the store, so they leave no mark on the trail until frames() is called. The first
// test checks the order of the phases, the second the flags that go with them.
struct ChapterScene {
    explicit ChapterScene(int level) {
        // Stored before the controller exists, so whichever of its callbacks first reads the level
        // finds this scene's number.
        world.store.setInt(keys::kLevelCount, level);
        GameObject* root = hidden("Level");
        GameObject* enemies = hidden("Enemies");
        control = world.runtime.createObject("Controller")->addComponent<GameplayControl>();
        // Each level's entry points at the same root, so a valid level number needs no scenery of
        // its own.
        control->playerMain.assign(keys::kLevelTotal, Ref<GameObject>(root));
        control->levelSpawn.assign(keys::kLevelTotal, Ref<GameObject>(enemies));
        control->minimap = world.runtime.createObject("Minimap");
        control->losePanel = hidden("Lose");
        control->winPanel = hidden("Win");
        control->loadingPanel = hidden("Loading");
        trail = std::string(phaseName(control->phase()));
    }
    GameObject* hidden(const std::string& name) {
        GameObject* object = world.runtime.createObject(name);
        object->hide();
        return object;
    }
    /// Runs frames, writing each phase the flow enters to the trail.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frames(1);
            const std::string now(phaseName(control->phase()));
            // With a single word in the trail rfind gives npos, and npos + 1 wraps to 0, so the
            // whole trail is compared. A phase lasting several frames is written once; one entered
            // and left within a single frame is not seen.
            if (trail.substr(trail.rfind(' ') + 1) != now) trail += " " + now;
        }
    }
    // Copies the stored total, so it must follow the set-up frame, which is what puts a real count
    // there.
    void killAll() { world.store.setInt(keys::kEnemyKilled, world.store.getInt(keys::kTotalEnemies)); }
    void playerDies() { world.store.setInt(keys::kPlayerKill, 1); }

    testing::TestWorld world;
    GameplayControl* control = nullptr;
    std::string trail;
};

class GameplayControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
    }
};

TEST_F(GameplayControlTest, TheFlowGoesThroughItsPhasesAsTheLevelRunGoes) {
    struct Case {
        const char* reason;
        int level;
        std::function<void(ChapterScene&)> play;  ///< after the first frame
        const char* trail;
    };
    const Case cases[] = {
        {"a won level: ready at the end of the set-up frame, playing from the next", 1,
         [](ChapterScene& s) {
             // The loop's own first frame already brought Ready, so this one brings Playing.
             s.frames(1);
             s.killAll();
             s.frames(1);
             s.control->OnWinNext();
             s.frames(1);
         },
         "Loading Ready Playing Won Leaving"},
        {"a death, then the last kill close behind: both are handled", 3,
         [](ChapterScene& s) {
             s.frames(1);
             s.playerDies();
             s.frames(1);
             s.killAll();
             s.frames(1);
         },
         "Loading Ready Playing Lost Won"},
        {"a level outside 1..30 never gets ready, but a death there still loses", 31,
         [](ChapterScene& s) {
             s.frames(2);
             s.killAll();  // "TotalEnemies" stays -1 and the copy 0: no win either way
             s.playerDies();
             s.frames(1);
         },
         "Loading Lost"},
        {"leaving is final: a death meanwhile is handled but the flow stays leaving", 2,
         [](ChapterScene& s) {
             s.frames(1);
             s.control->OnMainMenu();
             s.playerDies();
             s.frames(1);
         },
         "Loading Ready Playing Leaving"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one case's stored kills and deaths out of the next.
        ChapterScene scene(c.level);
        scene.frames(1);
        c.play(scene);
        EXPECT_EQ(scene.trail, c.trail) << c.reason;
    }
}

TEST_F(GameplayControlTest, EachPhaseSetsTheFlagsTheChecksRead) {
    ChapterScene s(1);
    EXPECT_TRUE(s.control->failOnce);
    EXPECT_FALSE(s.control->winOnce);
    s.world.frames(1);  // start enters Loading; the set-up runs; Ready at the end of the frame
    EXPECT_EQ(s.control->phase(), LevelPhase::Ready);
    EXPECT_FALSE(s.control->onceTimeStart) << "the set-up ran once";
    EXPECT_TRUE(s.control->winOnce);
    EXPECT_TRUE(s.control->allowUpdate);
    EXPECT_EQ(s.control->totalEnemies, 1);
    // The death is stored while the flow is still Ready, and the very next frame must already
    // clear failOnce.
    s.playerDies();
    s.world.frames(1);
    EXPECT_FALSE(s.control->failOnce) << "Lost";
    EXPECT_TRUE(s.control->winOnce) << "the win may still come";
    s.killAll();
    s.world.frames(1);
    EXPECT_FALSE(s.control->winOnce) << "Won";
    EXPECT_TRUE(s.control->allowUpdate);
}

}  // namespace
}  // namespace qf

// The small components scenes attach where needed: the music switch, the two frame-rate
// requests, the reload and boot buttons, the level shortcuts and the click logger.
#include <gtest/gtest.h>

#include "menu/frame_cap.hpp"
#include "menu/game_sound.hpp"
#include "menu/level_test.hpp"
#include "menu/menu_world.hpp"
#include "menu/reload.hpp"
#include "menu/simple_control.hpp"
#include "menu/target_frame.hpp"
#include "menu/test_script.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::MenuWorld;

// Each row gets its own world, so neither the stored sound nor a switch from an earlier row can
// affect the next. The value is stored before the switch exists, so it is already there whenever
// in its first frame the component reads it.
TEST(GameSound, OnlyASoundOfExactlyZeroHidesTheMusic) {
    struct Case {
        const char* reason;
        int sound;
        bool musicShown;
    };
    const Case cases[] = {
        {"sound off", 0, false},
        {"sound on", 1, true},
        {"an odd value is not 0: the music stays (the menu counts it as off)", 2, true},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kSound, c.sound);
        GameObject* music = world.runtime.createObject("Music");
        world.runtime.createObject("Switch")->addComponent<GameSound>()->music = music;
        world.frames(1);
        EXPECT_EQ(music->shown(), c.musicShown) << c.reason;
    }
}

TEST(FrameRate, BothRequestsTurnVerticalSyncOffAndAskForTheirRate) {
    struct Case {
        const char* type;
        int rate;
    };
    const Case cases[] = {{"TargetFrame", 45}, {"FrameCap", 24}};
    for (const Case& c : cases) {
        MenuWorld world;
        // Starting from 1 means the 0 expected below has to come from the component and not from a
        // default.
        world.app.setVSyncCount(1);
        GameObject* object = world.runtime.createObject("Rate");
        if (std::string(c.type) == "TargetFrame") {
            // The rate is set after the component is added but before its first frame, so the
            // request has to be made no earlier than that frame to carry this value.
            object->addComponent<TargetFrame>()->rate = c.rate;
        } else {
            object->addComponent<FrameCap>()->frameRate = c.rate;
        }
        world.frames(1);
        EXPECT_EQ(world.app.vSyncCount(), 0) << c.type;
        EXPECT_EQ(world.app.targetFrameRate(), c.rate) << c.type;
    }
}

TEST(SceneButtons, ReloadMakesTheSceneAfreshAndSimpleControlGoesToTheBootScene) {
    MenuWorld world;
    world.load(scenes::kMenu);
    // A Ref tests false once its object is destroyed, which the check after the reload relies on;
    // a raw pointer would dangle there.
    Ref<GameObject> before(world.runtime.find("/Canvas"));
    auto* reload = world.runtime.createObject("Reload")->addComponent<Reload>();
    MenuWorld::call(*reload, "ReloadLevel");
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu);
    // The scene index alone would also match if the press had done nothing. The expired reference
    // proves the old canvas was destroyed, and the lookup after it proves a new one was built.
    EXPECT_FALSE(before) << "the old objects are gone";
    EXPECT_NE(world.runtime.find("/Canvas"), nullptr);

    auto* back = world.runtime.createObject("Back")->addComponent<SimpleControl>();
    MenuWorld::call(*back, "OnPause");
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kBoot);
}

TEST(LevelTest, EachShortcutWritesItsLevelAndLoadsTheMenuWithoutAClickOrAnUnlockTest) {
    for (int level = 1; level <= LevelTest::kButtons; ++level) {
        MenuWorld world;
        // Starting in the level scene makes the arrival in the menu a real change of scene.
        world.load(scenes::kLevel);
        auto* shortcuts = world.runtime.createObject("Shortcuts")->addComponent<LevelTest>();
        MenuWorld::call(*shortcuts, "Level" + std::to_string(level));
        // This is checked before any frame runs, so the level has to be written inside the call
        // itself; only the scene change is given a frame.
        EXPECT_EQ(world.store.getInt(keys::kLevelCount), level) << "level " << level << " though it is locked";
        world.frames(1);
        EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu);
        EXPECT_EQ(world.audio.oneShots().size(), 0u);
    }
}

TEST(TestScript, EachClickIsLogged) {
    // Declared before the world, so the capture is in place while the world is built and outlives
    // it.
    testing::LogCapture log;
    MenuWorld world;
    auto* script = world.runtime.createObject("Clicker")->addComponent<TestScript>();
    MenuWorld::call(*script, "OnClicker");
    EXPECT_TRUE(log.has(LogLevel::Info, "click work"));
}

}  // namespace
}  // namespace qf

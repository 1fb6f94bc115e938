// Mission pieces a scenario cannot see: the camera tags moved by pause, resume, the win and
// CameraSwitch, and the countdown's process-wide state across level starts.
#include <gtest/gtest.h>

#include "level/camera_selection.hpp"
#include "level/count_down.hpp"
#include "level/game_controller.hpp"
#include "level/hook_scene.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

struct CameraScene {
    CameraScene() {
        level = world.object("Level Camera");
        level->setTag(camera_tags::kMain);
        ui = world.object("UI Camera");
        controller = world.object("Controller")->addComponent<GameController>();
        controller->UICamera = ui;
        world.frames(1);
    }
    testing::KitWorld world;
    GameObject* level = nullptr;
    GameObject* ui = nullptr;
    GameController* controller = nullptr;
};

using MissionComponentsTest = testing::HookTest;

TEST_F(MissionComponentsTest, PauseHandsTheMainCameraTagToTheInterfaceCameraAndResumeTakesItBack) {
    CameraScene s;
    EXPECT_EQ(s.ui->tag(), camera_tags::kInterface) << "tagged at start";
    s.controller->OnPause();
    EXPECT_EQ(s.level->tag(), camera_tags::kParked);
    EXPECT_EQ(s.ui->tag(), camera_tags::kMain);
    s.controller->OnPauseResume();
    EXPECT_EQ(s.level->tag(), camera_tags::kMain);
    EXPECT_EQ(s.ui->tag(), camera_tags::kInterface);
    // The cross resumes the same way.
    s.controller->OnPause();
    s.controller->OnPauseCross();
    EXPECT_EQ(s.level->tag(), camera_tags::kMain);
    EXPECT_EQ(s.ui->tag(), camera_tags::kInterface);
}

TEST_F(MissionComponentsTest, CameraSwitchParksTheLevelCamera) {
    testing::KitWorld world;
    GameObject* level = world.object("Level Camera");
    level->setTag(camera_tags::kMain);
    GameObject* ui = world.object("UI Camera");
    ui->setTag(camera_tags::kInterface);
    world.object("Switch")->addComponent<CameraSwitch>();
    world.frames(1);
    EXPECT_EQ(level->tag(), camera_tags::kParked);
    EXPECT_EQ(ui->tag(), camera_tags::kMain);
}

TEST_F(MissionComponentsTest, CountDownStateOutlivesALevelAndOnlyALevelStartResetsIt) {
    CountDown::shared = CountDownState{};
    struct Case {
        const char* reason;
        int level;
        float timeLeftAfter;
        bool stop;
    };
    const Case cases[] = {
        {"no level: the fresh state stays", 0, 300.0f, true},
        {"level 1 starts it at its budget", 1, 180.0f, false},
        {"past the last level: the last state stays", 31, 180.0f, false},
    };
    for (const Case& c : cases) {
        testing::KitWorld world;
        world.store.setInt(keys::kLevelCount, c.level);
        world.object("Countdown")->addComponent<CountDown>();
        world.runtime.runFrame(0.0);  // starts it in a frame of no time
        EXPECT_FLOAT_EQ(CountDown::shared.timeLeft, c.timeLeftAfter) << c.reason;
        EXPECT_EQ(CountDown::shared.stop, c.stop) << c.reason;
    }
    CountDown::shared = CountDownState{};
}

}  // namespace
}  // namespace qf

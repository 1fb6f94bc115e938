// Mission pieces a scenario cannot see: the camera tags moved by pause, resume, the win and
// CameraSwitch, and the countdown's process-wide state across level starts.
#include <gtest/gtest.h>

#include "level/camera_selection.hpp"
#include "level/cut_scene_control.hpp"
#include "level/player_spawn.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "level/count_down.hpp"
#include "level/game_controller.hpp"
#include "level/hook_scene.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Builds small scenes in a KitWorld, runs frames by hand and checks what the mission components
// leave behind: camera tags, shown objects, stored counters and the countdown's static state.
// Objects are wired before the first frame, because the components do their start work in it.
// CameraScene is the shared setup for the pause test, while the other tests build their own world.
// CountDown::shared outlives a world, so the test that uses it resets it before and after.
struct CameraScene {
    CameraScene() {
        level = world.object("Level Camera");
        level->setTag(camera_tags::kMain);
        ui = world.object("UI Camera");
        controller = world.object("Controller")->addComponent<GameController>();
        // Must be set before the frame below, in which the starting controller gives this camera
        // its interface tag.
        controller->UICamera = ui;
        world.frames(1);
    }
    testing::KitWorld world;
    GameObject* level = nullptr;
    GameObject* ui = nullptr;
    GameController* controller = nullptr;
};

using MissionComponentsTest = testing::HookTest;

// The tags move as a pair: on pause the level camera goes from main to parked and the interface
// camera from interface to main. The second pause starts from the tags the first resume left, so
// an incomplete resume would show there too.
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

TEST_F(MissionComponentsTest, HitsOnAHeadLocationCountAsHeadShots) {
    testing::KitWorld world;
    world.object("Controller")->addComponent<GameController>();
    GameObject* body = world.object("Enemy");
    auto* enemy = body->addComponent<EnemyDamageReceiver>();
    // Four hits of 10 come to 40 at face value, so the enemy outlives the table and no death mixes
    // into the count.
    enemy->hitPoints = 1000.0f;
    // Parts differ in name alone: each is a child of the body and passes its hits to the same
    // enemy. The name is thus what separates a head from a leg.
    const auto location = [&](const char* name) {
        auto* part = world.object(name, body)->addComponent<HitLocationReceiver>();
        part->character = enemy;
        return part;
    };
    HitLocationReceiver* head = location(GameController::kHeadLocation);
    HitLocationReceiver* leg = location("Leg");
    world.frames(1);  // the controller starts and listens
    EXPECT_EQ(world.store.getInt(keys::kHeadShots), 0) << "reset at start";
    struct Hit {
        const char* reason;
        HitLocationReceiver* at;  // nullptr: the whole body
        int headShots;
    };
    // The rows share one world and run in order, so headShots is a running total: 1, 1, 1, then 2
    // after the second head hit.
    const Hit hits[] = {
        {"a head hit counts", head, 1},
        {"a leg hit does not", leg, 1},
        {"the body does not", nullptr, 1},
        {"every head hit counts, not every enemy", head, 2},
    };
    for (const Hit& hit : hits) {
        if (hit.at != nullptr) {
            hit.at->applyDamage(10.0f, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false);
        } else {
            DamageInfo info;
            info.damage = 10.0f;
            enemy->applyDamage(info);
        }
        EXPECT_EQ(world.store.getInt(keys::kHeadShots), hit.headShots) << hit.reason;
    }
}

// The switch gets no reference to either camera. Both tags are in place before the frame in which
// it starts.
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
    // Order matters: each row gets a new world and store, but the shared state carries over. Level
    // 31 expects 180 because level 1 left it there, not because it has a budget.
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
    // Gives later tests in this process the fresh state. A failed EXPECT above does not return, so
    // this line still runs.
    CountDown::shared = CountDownState{};
}

TEST_F(MissionComponentsTest, SpawnsCopyTheirTemplateAtTheirMarkerAndSpawnPlayerShowsItsObject) {
    testing::KitWorld world;
    GameObject* soldier = testing::makeTemplate(world.runtime, "Soldier", "EnemyAI");
    GameObject* hidden = world.object("Prepared Player");
    hidden->hide();
    GameObject* marker = world.object("Marker");
    marker->transform().localPosition = Vec3(3.0f, 0.0f, 7.0f);
    marker->addComponent<SoldierSpawn>()->soldier = soldier;
    marker->addComponent<PlayerSpawn>()->player = soldier;  // any template: one copy each
    world.object("Shower")->addComponent<SpawnPlayer>()->player = hidden;
    world.frames(1);
    int copies = 0;
    world.runtime.forEachObject([&](GameObject& o) {
        // The template has the same name and is skipped, which leaves the copies. Their z must be
        // the marker's 7, where a copy at the origin would read 0.
        if (o.name() == "Soldier" && !o.isTemplate()) {
            ++copies;
            EXPECT_FLOAT_EQ(o.worldPosition().z, 7.0f);
        }
    });
    // One copy comes from SoldierSpawn and one from PlayerSpawn, both on the same marker.
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(hidden->shown());
}

TEST_F(MissionComponentsTest, TimedSceneryWaitsInItsOwnClock) {
    testing::KitWorld world;
    GameObject* later = world.object("Later");
    later->hide();
    world.object("Delay")->addComponent<LaterDelay>()->laterButton = later;
    GameObject* view = world.object("View");
    view->addComponent<Camera>();
    auto* setup = view->addComponent<CameraSetup>();
    // Switched off by hand, so finding it enabled at the end shows that CamWait did it.
    setup->setEnabled(false);
    view->addComponent<CamWait>();
    GameObject* env = world.object("Env");
    world.object("Off")->addComponent<TurnOffEnv>()->env = {Ref<GameObject>(env)};
    world.frames(1);
    EXPECT_FALSE(env->shown()) << "TurnOffEnv hides its list at start";
    world.runtime.setTimeScale(0.0f);  // a frozen panel: real time still runs
    world.frames(49);                  // 3.06 s of real time
    EXPECT_TRUE(later->shown()) << "LaterDelay waits in real time";
    EXPECT_FALSE(setup->enabled()) << "CamWait waits in scaled time";
    world.runtime.setTimeScale(1.0f);
    // At 1/16 s a frame this adds about 2.06 s of scaled time. The 49 frozen frames added none, so
    // CamWait's delay has to fit into this stretch and the first frame.
    world.frames(33);
    EXPECT_TRUE(setup->enabled());
}

}  // namespace
}  // namespace qf

// The switchable launcher: one copy of the "Bullet" template at the main camera, only once
// every enemy is dead and "oneshot" is exactly 1.
#include <gtest/gtest.h>

#include "level/enemy_health.hpp"
#include "level/hook_scene.hpp"
#include "level/last_bullet_fire.hpp"
#include "platform/camera.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using LastBulletFireTest = testing::HookTest;

TEST_F(LastBulletFireTest, LaunchesOnceOnlyWhenEveryEnemyIsDeadAndTheSwitchIsOne) {
    struct Case {
        const char* reason;
        int killed;   // of 3 enemies
        int oneshot;  // -1: never written
        int copies;
    };
    const Case cases[] = {
        {"\"oneshot\" missing: never, even with every enemy dead", 3, -1, 0},
        {"\"oneshot\" 0: never", 3, 0, 0},
        {"a flag counts only when it is exactly 1", 3, 2, 0},
        {"an enemy still alive", 2, 1, 0},
        {"every enemy dead and the switch on: one copy, however many frames follow", 3, 1, 1},
    };
    for (const Case& c : cases) {
        testing::KitWorld world;
        world.store.setInt(keys::kTotalEnemies, 3);
        world.store.setInt(keys::kEnemyKilled, c.killed);
        if (c.oneshot >= 0) world.store.setInt(keys::kOneShot, c.oneshot);
        // HealthSystem1 only marks the copies: anything would do.
        testing::makeTemplate(world.runtime, LastBulletFire::kBulletTemplate, "HealthSystem1");
        GameObject* camera = world.object("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        camera->transform().localPosition = Vec3(1.0f, 2.0f, 3.0f);
        world.object("Launcher")->addComponent<LastBulletFire>();

        world.frames(5);
        EXPECT_EQ(testing::countLive<HealthSystem1>(world.runtime), c.copies) << c.reason;
        world.runtime.forEachObject([&](GameObject& object) {
            if (object.getComponent<HealthSystem1>() == nullptr) return;
            EXPECT_EQ(object.worldPosition(), Vec3(1.0f, 2.0f, 3.0f)) << c.reason;  // at the main camera
            EXPECT_EQ(object.worldRotation(), identityRotation()) << c.reason;      // unturned
        });
    }
}

TEST_F(LastBulletFireTest, AMissingTemplateIsLoggedAndNothingIsLaunched) {
    testing::KitWorld world;
    world.store.setInt(keys::kTotalEnemies, 1);
    world.store.setInt(keys::kEnemyKilled, 1);
    world.store.setInt(keys::kOneShot, 1);
    auto* launcher = world.object("Launcher")->addComponent<LastBulletFire>();
    testing::LogCapture log;
    world.frames(3);
    EXPECT_TRUE(log.has(LogLevel::Error, "no template \"Bullet\""));
    EXPECT_FALSE(launcher->once);  // tried once; it does not retry every frame
}

}  // namespace
}  // namespace qf

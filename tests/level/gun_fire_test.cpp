// The last-bullet projectile: its start (normal view off, firing sound, slow motion), its
// per-frame flight, the one impact on "Flesh", and its removal three scaled seconds later.
// Most contacts are handed to onTriggerEnter directly, as the physics world delivers them;
// one flight ends in a real trigger contact.
#include <gtest/gtest.h>

#include "level/hook_scene.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

/// The main camera, the last enemy 50 units ahead (tagged "Flesh", idle), and a projectile
/// at the origin flying to it.
struct ProjectileScene {
    ProjectileScene() {
        testing::addRules(world);
        world.store.setInt(keys::kTotalEnemies, 1);
        world.store.setInt(keys::kEnemyKilled, 0);
        GameObject* cameraObject = world.object("Main Camera");
        cameraObject->setTag("MainCamera");
        mainCamera = cameraObject->addComponent<Camera>();
        target = enemy("Enemy", Vec3(0.0f, 0.0f, 50.0f));
        GunFire::bulletTarget = &target->gameObject();

        GameObject* projectile = world.object("Projectile");
        gun = projectile->addComponent<GunFire>();
        auto* shooter = projectile->addComponent<AudioSource>();
        gun->bulletshooter = shooter;
        gun->shotsound = "fire";
        gun->clipshoot = "impact";
        gun->bulletModel = world.object("Model", projectile);
    }

    /// An enemy body tagged "Flesh" with a collider, a receiver of 100 and an idle AI.
    EnemyDamageReceiver* enemy(const std::string& name, Vec3 at) {
        GameObject* body = world.object(name);
        body->setTag("Flesh");
        body->setLayer(layers::kEnemy);
        body->transform().localPosition = at;
        body->addComponent<BoxCollider>();
        body->addComponent<EnemyAI>();
        auto* receiver = body->addComponent<EnemyDamageReceiver>();
        receiver->hitPoints = 100.0f;
        return receiver;
    }
    int plays(const std::string& clip) const {
        int n = 0;
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == clip ? 1 : 0;
        return n;
    }
    void touch(GameObject& object) { gun->onTriggerEnter(*object.getComponent<Collider>()); }
    float z() const { return gun->gameObject().worldPosition().z; }

    testing::KitWorld world;
    Camera* mainCamera = nullptr;
    EnemyDamageReceiver* target = nullptr;
    GunFire* gun = nullptr;
};

using GunFireTest = testing::HookTest;

TEST_F(GunFireTest, StartsTheSlowMotionAndFliesFiftyUnitsInFiftyFramesAtAnyTimeScale) {
    struct Case {
        const char* reason;
        float flightTimeScale;
    };
    const Case cases[] = {
        {"at the slow motion the projectile itself sets", GunFire::kSlowMotion},
        {"at normal speed: the step is per frame, not per second", 1.0f},
    };
    for (const Case& c : cases) {
        ProjectileScene s;
        s.world.frames(1);
        EXPECT_EQ(s.mainCamera->cullingMask, 0) << c.reason;
        EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, GunFire::kSlowMotion) << c.reason;
        EXPECT_EQ(s.plays("fire"), 1) << c.reason;
        s.world.runtime.setTimeScale(c.flightTimeScale);

        s.world.frames(48);  // 49 frames flown
        EXPECT_NEAR(s.z(), 49.0f, 1e-4f) << c.reason;
        s.world.frames(1);
        EXPECT_NEAR(s.z(), 50.0f, 1e-4f) << c.reason;
        s.world.frames(3);  // arrived: it stays on the target, never past it
        EXPECT_NEAR(s.z(), 50.0f, 1e-4f) << c.reason;
    }
}

TEST_F(GunFireTest, OnlyTheFirstFleshContactHitsAndTheProjectileLeavesThreeScaledSecondsAfter) {
    ProjectileScene s;
    GameObject* wall = s.world.object("Wall");
    wall->addComponent<BoxCollider>();
    EnemyDamageReceiver* bystander = s.enemy("Bystander", Vec3(5.0f, 0.0f, 50.0f));
    s.world.frames(1);

    s.touch(*wall);  // not "Flesh": passed through
    EXPECT_FALSE(s.gun->once);
    EXPECT_EQ(s.plays("impact"), 0);

    s.touch(s.target->gameObject());
    EXPECT_TRUE(s.gun->once);
    EXPECT_FALSE(s.gun->bulletModel->activeSelf());
    EXPECT_EQ(s.plays("impact"), 1);
    EXPECT_LE(s.target->hitPoints, 0.0f);
    EXPECT_EQ(s.world.store.getInt(keys::kEnemyKilled), 1);
    EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, 1.0f);  // the enemy's death ends the slow motion

    s.touch(bystander->gameObject());  // a second "Flesh" contact does nothing
    EXPECT_FLOAT_EQ(bystander->hitPoints, 100.0f);
    EXPECT_EQ(s.plays("impact"), 1);
    EXPECT_EQ(s.world.store.getInt(keys::kEnemyKilled), 1);

    const Ref<GameObject> projectile(&s.gun->gameObject());
    s.world.frames(40);  // 2.5 s of scaled time
    EXPECT_TRUE(projectile);
    EXPECT_EQ(s.mainCamera->cullingMask, 0);
    s.world.frames(16);  // 3.5 s
    EXPECT_FALSE(projectile);
    EXPECT_EQ(s.mainCamera->cullingMask, kAllLayers);
}

TEST_F(GunFireTest, AnImpactBeforeItsFirstFrameLeavesTheTimeScaleAndTheViewAlone) {
    ProjectileScene s;  // fired from point-blank range: the contact comes before start
    s.touch(s.target->gameObject());
    EXPECT_LE(s.target->hitPoints, 0.0f);
    s.world.frames(1);
    EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, 1.0f) << "no slow motion that nothing would end";
    EXPECT_EQ(s.mainCamera->cullingMask, kAllLayers);
    const Ref<GameObject> projectile(&s.gun->gameObject());
    s.world.frames(60);
    EXPECT_FALSE(projectile);
}

TEST_F(GunFireTest, FlyingIntoTheEnemyTheTriggerContactKillsItAtOnceWhateverTheTimeScale) {
    ProjectileScene s;
    auto* trigger = s.gun->gameObject().addComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.1f;
    s.target->gameObject().getComponent<BoxCollider>()->size = Vec3(1.0f);  // its near face at z 49.5
    s.world.frames(49);  // 49 units flown: the tip, at 49.1, is still short of the face
    EXPECT_FALSE(s.gun->once);
    EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, GunFire::kSlowMotion);
    s.world.frames(1);  // the frame it arrives, even at a ten-thousandth of normal speed
    EXPECT_TRUE(s.gun->once);
    EXPECT_EQ(s.world.store.getInt(keys::kEnemyKilled), 1);
    EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, 1.0f);
    const Ref<GameObject> projectile(&s.gun->gameObject());
    s.world.frames(56);  // 3.5 s at normal speed
    EXPECT_FALSE(projectile);
    EXPECT_EQ(s.mainCamera->cullingMask, kAllLayers);
}

TEST_F(GunFireTest, TheImpactDamagesWhateverReceiverTheFleshCarries) {
    struct Case {
        const char* reason;
        bool hitLocation;  // the "Flesh" object is a limb of the target, not the target itself
        bool receiver;     // the "Flesh" object carries a receiver at all
        int killed;
        float timeScale;
    };
    const Case cases[] = {
        {"the whole character takes the 1000", false, true, 1, 1.0f},
        {"a limb forwards the 1000 to its character", true, true, 1, 1.0f},
        {"flesh without a receiver: nobody dies and the slow motion goes on", true, false, 0, GunFire::kSlowMotion},
    };
    for (const Case& c : cases) {
        ProjectileScene s;
        GameObject* limb = s.world.object("Arm", &s.target->gameObject());
        limb->setTag("Flesh");
        limb->addComponent<BoxCollider>();
        if (c.receiver) limb->addComponent<HitLocationReceiver>()->character = s.target;
        s.world.frames(1);
        testing::LogCapture log;
        s.touch(c.hitLocation ? *limb : s.target->gameObject());
        EXPECT_EQ(s.world.store.getInt(keys::kEnemyKilled), c.killed) << c.reason;
        EXPECT_FLOAT_EQ(s.world.runtime.time().timeScale, c.timeScale) << c.reason;
        EXPECT_EQ(log.has(LogLevel::Warning, "has no damage receiver"), !c.receiver) << c.reason;
    }
}

TEST_F(GunFireTest, ATargetGoneMidFlightLeavesTheProjectileWhereItIs) {
    ProjectileScene s;
    s.world.frames(10);
    s.world.runtime.destroy(s.target->gameObject());
    s.world.frames(1);
    const float z = s.z();
    s.world.frames(5);
    EXPECT_FLOAT_EQ(s.z(), z);
    EXPECT_FALSE(GunFire::bulletTarget);
}

}  // namespace
}  // namespace qf

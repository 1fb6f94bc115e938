// The tap-to-damage target and its sender: a pointer press casts a ray from the main camera,
// an "Enemy" hit gets "GetDamage" with the sender's power; the target's animation shows
// "Idle" while it lives and "Death" from the frame its health is gone, each started once.
#include <gtest/gtest.h>

#include "level/enemy_health.hpp"
#include "level/hook_scene.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"

namespace qf {
namespace {

using EnemyHealthTest = testing::HookTest;

/// The main camera at the origin looking along +Z, a tapper with Power 5 and a target 10 m
/// ahead: a 2 m box with Health 10 and an animator.
struct TapScene {
    explicit TapScene(const std::string& targetTag) {
        GameObject* camera = world.object("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        GameObject* tapper = world.object("Tapper");
        tapper->addComponent<AudioSource>();
        damager = tapper->addComponent<Damager>();
        damager->Power = 5;
        damager->Shot = "tap";
        target = world.object("Target");
        target->setTag(targetTag);
        target->transform().localPosition = Vec3(0.0f, 0.0f, 10.0f);
        target->addComponent<BoxCollider>()->size = Vec3(2.0f);
        animator = target->addComponent<Animator>();
        health = target->addComponent<EnemyHealth>();
        health->Health = 10;
    }
    /// One press and release of the pointer at `at` (pixels on the 1280 x 720 screen).
    void tap(Vec2 at) {
        world.input.setPointer(at, true);
        world.frames(1);
        world.input.setPointer(at, false);
        world.frames(1);
    }
    int taps() const {
        int n = 0;
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == "tap" ? 1 : 0;
        return n;
    }

    testing::KitWorld world;
    Damager* damager = nullptr;
    GameObject* target = nullptr;
    Animator* animator = nullptr;
    EnemyHealth* health = nullptr;
};

constexpr Vec2 kCentre{640.0f, 360.0f};
constexpr Vec2 kCorner{5.0f, 5.0f};

TEST_F(EnemyHealthTest, HealthTenHitTwiceWithPowerFivePlaysDeathFromTheSecondHit) {
    TapScene s("Enemy");
    s.world.frames(1);
    EXPECT_EQ(s.animator->state, "Idle");

    s.tap(kCentre);
    EXPECT_EQ(s.health->Health, 5);
    EXPECT_EQ(s.animator->state, "Idle");

    s.tap(kCentre);
    EXPECT_EQ(s.health->Health, 0);
    EXPECT_EQ(s.animator->state, "Death");
    s.world.frames(5);
    EXPECT_EQ(s.animator->state, "Death");  // for good
    EXPECT_EQ(s.animator->plays, 2);        // "Idle" once, "Death" once: a replay would restart the clip
    EXPECT_EQ(s.taps(), 2);
}

TEST_F(EnemyHealthTest, OnlyATapOnAnEnemySendsTheDamage) {
    struct Case {
        const char* reason;
        const char* tag;
        Vec2 at;
        int health;
        int taps;
    };
    const Case cases[] = {
        {"a tap on the enemy", "Enemy", kCentre, 5, 1},
        {"a tap beside it hits nothing", "Enemy", kCorner, 10, 0},
        {"a tap on something not tagged \"Enemy\"", "Untagged", kCentre, 10, 0},
    };
    for (const Case& c : cases) {
        TapScene s(c.tag);
        s.world.frames(1);
        s.tap(c.at);
        EXPECT_EQ(s.health->Health, c.health) << c.reason;
        EXPECT_EQ(s.taps(), c.taps) << c.reason;
    }
}

TEST_F(EnemyHealthTest, HealthSystemStartsAtTwenty) {
    testing::KitWorld world;
    auto* system = world.object("Health")->addComponent<HealthSystem1>();
    world.frames(1);
    EXPECT_EQ(system->health, 20);
}

}  // namespace
}  // namespace qf

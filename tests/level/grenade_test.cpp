// The hand grenade: its fuse, its impact, and the explosion's reach: live enemies within the
// radius take damage falling off with distance (through the kit's receiver, so the game's
// death count runs), bodies are pushed away, and nothing outside the radius is touched.
#include <gtest/gtest.h>

#include "level/grenade.hpp"
#include "level/hook_scene.hpp"
#include "platform/physics.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Sets off a grenade in a small world and checks who is hurt, what is pushed and when the grenade
// is removed. The fuse test lets frames run, the touch test hands colliders to onTriggerEnter, and
// the damage and push tests call Explode directly. Each of them runs one frame first, so that the
// new components have started. The falloff curve is also checked alone, without a world.
struct GrenadeScene {
    GrenadeScene() {
        testing::addRules(world);  // the game's death count, as in a level scene
        GameObject* thrown = world.object("Grenade");
        thrown->addComponent<SphereCollider>()->isTrigger = true;
        grenade = thrown->addComponent<Grenade>();
        grenade->thrower = world.object("Player");
    }
    EnemyDamageReceiver* enemy(Vec3 at, float hitPoints = 100.0f) {
        GameObject* body = world.object("Enemy");
        body->transform().localPosition = at;
        // No collider is added, so the explosion has to reach enemies through their receivers and
        // positions, not through a physics overlap.
        auto* receiver = body->addComponent<EnemyDamageReceiver>();
        receiver->hitPoints = hitPoints;
        return receiver;
    }
    testing::KitWorld world;
    Grenade* grenade = nullptr;
};

using GrenadeTest = testing::HookTest;

TEST_F(GrenadeTest, DamageFallsOffWithDistanceAndKillsCount) {
    GrenadeScene s;
    EnemyDamageReceiver* atCentre = s.enemy(Vec3(0.0f), 100.0f);
    // At 3.5 of 7 m the factor is 0.5, so 250 becomes 125 and 375 points are left. Starting at 500
    // keeps this enemy alive, which holds the kill count below at exactly 1.
    EnemyDamageReceiver* halfWay = s.enemy(Vec3(3.5f, 0.0f, 0.0f), 500.0f);
    EnemyDamageReceiver* outside = s.enemy(Vec3(0.0f, 0.0f, 7.5f), 100.0f);
    s.world.frames(1);
    s.grenade->Explode();
    EXPECT_FALSE(atCentre->alive()) << "250 at the centre";
    EXPECT_FLOAT_EQ(halfWay->hitPoints, 500.0f - 125.0f) << "half the radius away: half the damage";
    EXPECT_FLOAT_EQ(outside->hitPoints, 100.0f) << "beyond the 7 m radius";
    EXPECT_EQ(s.world.store.getInt(keys::kEnemyKilled), 1) << "the game's death count ran once";
}

TEST_F(GrenadeTest, ExplodesAtTheFuseOrOnTouchingAnythingButItsThrower) {
    {
        GrenadeScene s;
        // At 1 m the damage is 250 * (1 - 1/7), about 214, so 1000 points keep this enemy alive
        // through the blast.
        EnemyDamageReceiver* near = s.enemy(Vec3(1.0f, 0.0f, 0.0f), 1000.0f);
        const Ref<Grenade> handle(s.grenade);
        s.world.frames(1);
        // The cast drops any part of a frame. With N whole frames in the fuse, N - 1 have run
        // after this line and N + 2 after the next run, so the two checks stand on either side of
        // the fuse.
        s.world.frames(static_cast<int>(s.grenade->fuseSeconds / testing::KitWorld::kFrame) - 2);
        EXPECT_FALSE(s.grenade->exploded) << "before the fuse";
        EXPECT_FLOAT_EQ(near->hitPoints, 1000.0f);
        s.world.frames(3);
        EXPECT_FALSE(handle) << "exploded and removed after the fuse";
        EXPECT_LT(near->hitPoints, 1000.0f);
    }
    {
        GrenadeScene s;
        GameObject* wall = s.world.object("Wall");
        wall->transform().localPosition = Vec3(0.0f, 0.0f, 20.0f);  // not touching yet
        auto* wallCollider = wall->addComponent<BoxCollider>();
        // The capsule sits on a child of the thrower, so comparing the touched object with the
        // thrower alone would not be enough to ignore it.
        auto* own = s.world.object("Capsule", s.grenade->thrower.get())->addComponent<CapsuleCollider>();
        s.world.frames(1);
        s.grenade->onTriggerEnter(*own);
        EXPECT_FALSE(s.grenade->exploded) << "the thrower's own capsule";
        const Ref<Grenade> handle(s.grenade);
        s.grenade->onTriggerEnter(*wallCollider);
        s.world.frames(1);
        EXPECT_FALSE(handle) << "a wall sets it off: exploded and removed";
    }
}

TEST_F(GrenadeTest, PushesBodiesAwayFromTheCentre) {
    GrenadeScene s;
    GameObject* crate = s.world.object("Crate");
    crate->transform().localPosition = Vec3(2.0f, 0.0f, 0.0f);
    crate->addComponent<BoxCollider>();
    auto* body = crate->addComponent<Rigidbody>();
    // Without gravity the explosion is the only thing here that sets the crate moving. The crate
    // lies on +x, so the push must show in x and leave z near 0.
    body->useGravity = false;
    s.world.frames(1);
    s.grenade->Explode();
    s.world.frames(2);
    EXPECT_GT(body->velocity.x, 0.5f);
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-3f);
}

TEST(ExplosionFalloff, OneAtTheCentreZeroAtTheRadius) {
    EXPECT_FLOAT_EQ(explosionFalloff(0.0f, 7.0f), 1.0f);
    EXPECT_FLOAT_EQ(explosionFalloff(3.5f, 7.0f), 0.5f);
    EXPECT_FLOAT_EQ(explosionFalloff(7.0f, 7.0f), 0.0f);
    // Unclamped, 1 - 9/7 would be about -0.29, and negative damage would add hit points.
    EXPECT_FLOAT_EQ(explosionFalloff(9.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(explosionFalloff(1.0f, 0.0f), 0.0f) << "no radius reaches nothing";
}

}  // namespace
}  // namespace qf

// Enemy AI: Idle until the player is in sight range and line of sight, Chase toward it,
// Attack within attack range; back again as the player moves away or dies.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

// Puts one enemy and one player into a small test world and checks which state the AI reaches as
// the player is moved about. The fixture builds both objects; each test then places the player,
// advances the world by a counted number of frames and reads the state back. The frame counts
// matter, because the AI changes state by at most one step per frame in these scenarios.
constexpr float kStepPerFrame = 2.5f / 16.0f;  // moveSpeed 2.5 m/s at 1/16 s frames

class EnemyAITest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        GameObject* body = world.object("Enemy");
        body->setLayer(layers::kEnemy);
        ai = body->addComponent<EnemyAI>();  // sight 40 m, attack 20 m, 2.5 m/s
        GameObject* playerObject = world.object("Player");
        player = playerObject->addComponent<FpsPlayer>();
    }
    // Sets the local position, which is also the world position because the player object is
    // created without a parent.
    void placePlayer(Vec3 at) { player->gameObject().transform().localPosition = at; }
    EnemyState state() const { return static_cast<EnemyState>(ai->state); }
    testing::KitWorld world;
    EnemyAI* ai = nullptr;
    FpsPlayer* player = nullptr;
};

TEST_F(EnemyAITest, IdleChaseAndAttackFollowTheDistanceToThePlayer) {
    struct Step {
        Vec3 player;
        int frames;
        EnemyState state;
        const char* reason;
    };
    // The steps run in order on the same enemy, each starting from the state the last one left.
    // With sight at 40 m and attack at 20 m, 30 m gives Chase, 10 m gives Attack, and 35 m falls
    // back to Chase.
    const Step steps[] = {
        {{0, 0, 60}, 2, EnemyState::Idle, "beyond sight range"},
        {{0, 0, 30}, 1, EnemyState::Chase, "in sight: the chase begins"},
        {{0, 0, 10}, 1, EnemyState::Attack, "within attack range"},
        {{0, 0, 35}, 1, EnemyState::Chase, "out of attack range: chase again"},
        {{0, 0, 90}, 1, EnemyState::Idle, "out of sight range: the chase ends"},
    };
    for (const Step& s : steps) {
        // The offset is added to the enemy's current position because a chasing enemy walks; fixed
        // positions would let the tested distances drift.
        placePlayer(ai->gameObject().worldPosition() + s.player);
        world.frames(s.frames);
        EXPECT_EQ(state(), s.state) << s.reason;
    }
}

TEST_F(EnemyAITest, AChasingEnemyTurnsAndWalksTowardThePlayerAndStandsToAttack) {
    placePlayer(Vec3(30.0f, 0.0f, 0.0f));  // to the right of an enemy facing +Z
    world.frames(1);
    ASSERT_EQ(state(), EnemyState::Chase);
    const Vec3 facing = ai->gameObject().worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f) << "turned toward the player";
    EXPECT_NEAR(ai->gameObject().worldPosition().x, kStepPerFrame, 1e-5f) << "one frame of walking";

    placePlayer(ai->gameObject().worldPosition() + Vec3(0.0f, 0.0f, -5.0f));
    world.frames(1);
    ASSERT_EQ(state(), EnemyState::Attack);
    // Sampled only once Attack is reached, so the four frames that follow must add nothing; a
    // chase would cover 0.625 m in them.
    const Vec3 before = ai->gameObject().worldPosition();
    world.frames(4);
    EXPECT_EQ(ai->gameObject().worldPosition(), before) << "an attacking enemy stands";
    const Vec3 facingNow = ai->gameObject().worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facingNow.z, -1.0f, 1e-5f) << "and faces the player";
}

TEST_F(EnemyAITest, ADeadPlayerOrADisabledAIEndsTheHunt) {
    placePlayer(Vec3(0.0f, 0.0f, 10.0f));
    // One frame takes Idle to Chase, the second takes Chase to Attack.
    world.frames(2);
    ASSERT_EQ(state(), EnemyState::Attack);
    player->dead = true;
    world.frames(1);
    EXPECT_EQ(state(), EnemyState::Idle) << "nothing to hunt";

    // The living player is again 10 m away, so an enabled AI would leave Idle within these three
    // frames.
    player->dead = false;
    ai->setEnabled(false);
    const Vec3 before = ai->gameObject().worldPosition();
    world.frames(3);
    EXPECT_EQ(state(), EnemyState::Idle) << "a disabled AI does nothing";
    EXPECT_EQ(ai->gameObject().worldPosition(), before);
}

TEST_F(EnemyAITest, AWallBetweenHidesThePlayerButEnemyBodiesDoNot) {
    placePlayer(Vec3(0.0f, 0.0f, 100.0f));  // out of sight while the probe runs
    if (!testing::physicsRaysHit(world)) GTEST_SKIP() << "the physics world does not answer ray casts yet";
    auto addWall = [&] {
        GameObject* wall = world.object("Wall");
        wall->transform().localPosition = Vec3(0.0f, 0.0f, 5.0f);
        wall->addComponent<BoxCollider>()->size = Vec3(10.0f, 10.0f, 1.0f);
        return wall;
    };
    GameObject* wall = addWall();
    // The arm stands at z = 3, between the enemy and the wall, and stays there after the wall is
    // destroyed, so the later Attack proves that its layer is ignored.
    GameObject* limb = world.object("OtherEnemysArm");
    limb->setLayer(layers::kLimb);
    limb->transform().localPosition = Vec3(0.0f, 0.0f, 3.0f);
    limb->addComponent<BoxCollider>();
    placePlayer(Vec3(0.0f, 0.0f, 15.0f));
    world.frames(3);
    EXPECT_EQ(state(), EnemyState::Idle) << "behind a wall";

    world.runtime.destroy(*wall);
    world.frames(3);  // removed at the end of the first frame; then Chase, then Attack
    EXPECT_EQ(state(), EnemyState::Attack) << "the wall is gone; an arm on the layer Limb does not block";

    // The player is still within attack range, so only the lost line of sight can end the attack.
    addWall();
    world.frames(1);
    EXPECT_EQ(state(), EnemyState::Chase) << "out of sight: back to the chase";
}

}  // namespace
}  // namespace qf

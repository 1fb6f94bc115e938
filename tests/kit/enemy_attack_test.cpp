// Enemy attack: its start hook, then shots at the player while its AI attacks, each hit
// decided by one draw of the world's random stream.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

/// An enemy that attacks from its first frame (it stands still) and a player 5 m away.
struct Rig {
    EnemyAI* ai;
    EnemyAttack* attack;
    FpsPlayer* player;
};

Rig buildRig(testing::KitWorld& world) {
    GameObject* body = world.object("Enemy");
    auto* ai = body->addComponent<EnemyAI>();
    ai->moveSpeed = 0.0f;
    ai->state = static_cast<int>(EnemyState::Attack);
    auto* attack = body->addComponent<EnemyAttack>();
    attack->shotsPerSecond = 16.0f;  // one shot per 1/16 s frame
    attack->damagePerShot = 2.0f;
    auto* player = world.object("Player")->addComponent<FpsPlayer>();
    player->hitPoints = 1000.0f;
    player->gameObject().transform().localPosition = Vec3(0.0f, 0.0f, 5.0f);
    return {ai, attack, player};
}

class EnemyAttackTest : public testing::KitTest {
protected:
    testing::KitWorld world{42};
};

TEST_F(EnemyAttackTest, EachShotHitsWhenTheRandomDrawIsBelowTheHitChance) {
    constexpr int kFrames = 20;
    for (float chance : {0.0f, 0.3f, 0.7f, 1.0f}) {
        testing::KitWorld twin{42};  // the same stream, drawn by hand
        int expectedHits = 0;
        for (int i = 0; i < kFrames; ++i) expectedHits += twin.runtime.random01() < chance ? 1 : 0;

        testing::KitWorld w{42};
        const Rig rig = buildRig(w);
        rig.attack->hitChance = chance;
        w.frames(kFrames);
        EXPECT_EQ(rig.player->hitPoints, 1000.0f - 2.0f * static_cast<float>(expectedHits)) << "hit chance " << chance;
    }
}

TEST_F(EnemyAttackTest, TheStartEventSetsTheDamageBeforeTheFirstShot) {
    world.listen(world.events().enemyAttackStarted, [](EnemyAttack& a) {
        a.levelNumber = 30;
        a.damagePerShot += 1.5f;
    });
    const Rig rig = buildRig(world);
    world.frames(1);
    EXPECT_EQ(rig.attack->levelNumber, 30);
    EXPECT_EQ(rig.player->hitPoints, 1000.0f - 3.5f);
}

TEST_F(EnemyAttackTest, NoShotsUnlessTheAIAttacks) {
    const auto [ai, attack, player] = buildRig(world);
    attack->shotsPerSecond = 4.0f;  // one shot per 0.25 s
    player->gameObject().transform().localPosition = Vec3(0.0f, 0.0f, 30.0f);  // chase range only
    world.frames(8);
    EXPECT_EQ(player->hitPoints, 1000.0f) << "chasing, not attacking";

    player->gameObject().transform().localPosition = Vec3(0.0f, 0.0f, 5.0f);
    world.frames(8);  // 0.5 s
    EXPECT_EQ(player->hitPoints, 1000.0f - 2.0f * 2.0f) << "two shots in half a second";

    ai->setEnabled(false);  // as on the enemy's death
    world.frames(8);
    EXPECT_EQ(player->hitPoints, 1000.0f - 4.0f) << "a disabled AI does not attack";
}

}  // namespace
}  // namespace qf

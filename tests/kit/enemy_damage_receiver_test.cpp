// Enemy damage: a dead enemy takes no more damage; enemyDamaged comes after each
// subtraction, enemyDied exactly once and before the kit's death handling, then the dead
// body or the ragdoll; hit locations pass their damage on with their multiplier.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"
#include "platform/audio.hpp"

namespace qf {
namespace {

// Applies damage to an enemy that also carries an AI, an attack and a playing voice, then checks
// the hit points, the order of the events and what death leaves behind. The fixture starts the
// enemy at 30 hit points, and the tests hit it either directly through the receiver or through a
// hit location that forwards to it. Death is followed along both of its paths, the swapped-in body
// and the ragdoll.
class EnemyDamageTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        GameObject* body = world.object("Enemy");
        // A position and a turn away from the defaults, so that a dead body left at the origin or
        // unrotated would fail the pose check.
        body->transform().localPosition = Vec3(3.0f, 0.0f, 7.0f);
        body->transform().localRotation = eulerDegrees(Vec3(0.0f, 90.0f, 0.0f));
        receiver = body->addComponent<EnemyDamageReceiver>();
        ai = body->addComponent<EnemyAI>();
        attack = body->addComponent<EnemyAttack>();
        voice = body->addComponent<AudioSource>();
        // Started here so that the test can see death stop it.
        voice->play();
        receiver->voice = voice;
        receiver->hitPoints = 30.0f;
    }
    DamageInfo damage(float amount) const {
        DamageInfo hit;
        hit.damage = amount;
        hit.fromPlayer = true;
        return hit;
    }
    testing::KitWorld world;
    EnemyDamageReceiver* receiver = nullptr;
    EnemyAI* ai = nullptr;
    EnemyAttack* attack = nullptr;
    AudioSource* voice = nullptr;
};

TEST_F(EnemyDamageTest, DamageIsReportedAfterEachHitAndTheDeathOnceBeforeTheKitsDeathHandling) {
    std::vector<std::string> events;
    world.listen(world.events().enemyDamaged, [&](EnemyDamageReceiver& r, const DamageInfo& hit) {
        EXPECT_EQ(&r, receiver);
        events.push_back("damaged " + std::to_string(static_cast<int>(hit.damage)) + ": hp " +
                         std::to_string(static_cast<int>(r.hitPoints)));
    });
    // Records the state of the AI, the attack and the voice at the moment of the call, which is
    // how the test proves that listeners run before these are switched off.
    world.listen(world.events().enemyDied, [&](EnemyDamageReceiver& r, const DamageInfo& hit) {
        EXPECT_EQ(&r, receiver);
        events.push_back("died of " + std::to_string(static_cast<int>(hit.damage)) + ": hp " +
                         std::to_string(static_cast<int>(r.hitPoints)) + (ai->enabled() ? ", ai on" : ", ai off") +
                         (attack->enabled() ? ", attack on" : ", attack off") +
                         (voice->isPlaying() ? ", voice on" : ", voice off"));
    });
    // 30 - 20 leaves 10, then 10 - 20 leaves -10: hit points are not clamped at zero. The third
    // and fourth hits find a dead enemy and add neither an event nor a subtraction.
    receiver->applyDamage(damage(20.0f));
    EXPECT_EQ(events, std::vector<std::string>{"damaged 20: hp 10"}) << "10 hit points left: not dead";
    receiver->applyDamage(damage(20.0f));
    receiver->applyDamage(damage(20.0f));
    receiver->applyDamage(damage(500.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"damaged 20: hp 10", "damaged 20: hp -10",
                                                "died of 20: hp -10, ai on, attack on, voice on"}))
        << "the killing hit is reported, then the death once, before the kit stops the enemy";
    EXPECT_EQ(receiver->hitPoints, -10.0f) << "damage to a dead enemy is ignored";
    EXPECT_FALSE(receiver->alive());
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(attack->enabled());
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(EnemyDamageTest, ADeadBodyTemplateIsSwappedInAtTheEnemysPose) {
    GameObject* corpse = world.runtime.createDormant("Corpse", nullptr);
    world.runtime.makeTemplate(*corpse);
    receiver->deadBody = corpse;
    // Exactly the 30 hit points the enemy has, so reaching zero already counts as death.
    receiver->applyDamage(damage(30.0f));
    EXPECT_FALSE(receiver->gameObject().activeSelf()) << "the living enemy is hidden";
    GameObject* copy = nullptr;
    // The swapped-in body is looked up by the template's name among the root objects, so it must
    // not hang under the enemy, which is hidden by now.
    for (GameObject* root : world.runtime.roots()) {
        if (root->name() == "Corpse") copy = root;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->shown());
    EXPECT_EQ(copy->worldPosition(), receiver->gameObject().worldPosition());
    // Both rotations are unit quaternions, so a dot product of 1 means the same orientation.
    EXPECT_NEAR(glm::dot(copy->worldRotation(), receiver->gameObject().worldRotation()), 1.0f, 1e-5f);
}

TEST_F(EnemyDamageTest, WithoutADeadBodyTheRagdollGoesLimp) {
    std::vector<Rigidbody*> bones;
    for (const char* name : {"Spine", "Head"}) {
        auto* bone = world.object(name, &receiver->gameObject())->addComponent<Rigidbody>();
        // Kinematic while the enemy lives; death has to clear this on each bone in the list, not
        // just on the one that was hit.
        bone->isKinematic = true;
        receiver->ragdollBodies.emplace_back(bone);
        bones.push_back(bone);
    }
    // 40 exceeds the 30 hit points, so this single hit kills, and with deadBody left unset the
    // ragdoll path is taken.
    DamageInfo hit = damage(40.0f);
    hit.hitBody = &bones[1]->gameObject();
    hit.bodyForce = 20.0f;
    receiver->applyDamage(hit);
    for (Rigidbody* bone : bones) {
        EXPECT_FALSE(bone->isKinematic) << bone->gameObject().name();
        EXPECT_TRUE(bone->enabled()) << bone->gameObject().name() << " still simulated";
    }
    EXPECT_TRUE(receiver->gameObject().shown()) << "a ragdoll stays in the scene";
}

TEST_F(EnemyDamageTest, AHitLocationForwardsItsDamageTimesItsMultiplier) {
    struct Case {
        float multiplier, damage, hitPointsAfter;
        const char* reason;
    };
    const Case cases[] = {
        {1.0f, 10.0f, 90.0f, "a plain limb"},
        {2.5f, 10.0f, 75.0f, "a head counts two and a half times"},
        {0.5f, 10.0f, 95.0f, "armour halves the damage"},
    };
    for (const Case& c : cases) {
        // The receiver is shared by the cases, so its hit points are restored each time; 100 - 10
        // * 2.5 then gives 75 whatever ran before.
        receiver->hitPoints = 100.0f;
        auto* limb = world.object("Limb", &receiver->gameObject())->addComponent<HitLocationReceiver>();
        limb->character = receiver;
        limb->multiplier = c.multiplier;
        limb->applyDamage(c.damage, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false);
        EXPECT_EQ(receiver->hitPoints, c.hitPointsAfter) << c.reason;
    }
}

TEST_F(EnemyDamageTest, AHitLocationWithoutACharacterSaysSoAndDealsNothing) {
    // Created before the damage is applied, so that the warning is captured.
    testing::LogCapture log;
    auto* stray = world.object("Stray")->addComponent<HitLocationReceiver>();
    stray->applyDamage(10.0f, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false);
    EXPECT_TRUE(log.has(LogLevel::Warning, "/Stray: HitLocationReceiver has no character"));
    // The fixture's enemy is unrelated to the stray limb and must keep its starting hit points.
    EXPECT_EQ(receiver->hitPoints, 30.0f);
}

}  // namespace
}  // namespace qf

// The kit weapon: magazine, fire rate and reload in scaled time; the per-hit routine with
// the game's weapon-hit hook in front of the damage receivers; the impact effect.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "kit/kit_world.hpp"
#include "platform/audio.hpp"

namespace qf {
namespace {

class FpsWeaponTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        GameObject* playerObject = world.object("Player");
        player = playerObject->addComponent<FpsPlayer>();
        GameObject* camera = world.object("Camera", playerObject);
        GameObject* rifle = world.object("Rifle", camera);
        weapon = rifle->addComponent<FpsWeapon>();
        auto* source = rifle->addComponent<AudioSource>();
        weapon->audio = source;
        weapon->owned = true;
        weapon->roundsPerMagazine = 3;
        weapon->roundsLeft = 3;
        weapon->fireRate = 4.0f;       // one round per 0.25 s
        weapon->reloadSeconds = 0.5f;
    }
    int shots() const {
        int n = 0;
        // Comparing with fireClip keeps any other one-shot sound out of the count. The recording
        // grows over the whole test, so callers that want one step's shots take a difference.
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == weapon->fireClip ? 1 : 0;
        return n;
    }
    /// An enemy with a whole-character receiver of `hitPoints`.
    EnemyDamageReceiver* enemy(float hitPoints) {
        GameObject* body = world.object("Enemy");
        body->setLayer(layers::kEnemy);
        auto* receiver = body->addComponent<EnemyDamageReceiver>();
        receiver->hitPoints = hitPoints;
        return receiver;
    }
    // Builds the result a ray along +Z would give for a surface facing back at the shooter, so
    // processHit can run without colliders or a physics step.
    static RaycastHit hitOn(GameObject& object, Vec3 point = Vec3(0.0f, 0.0f, 5.0f)) {
        RaycastHit hit;
        hit.object = &object;
        hit.point = point;
        hit.normal = Vec3(0.0f, 0.0f, -1.0f);
        hit.distance = 5.0f;
        return hit;
    }
    testing::KitWorld world;
    FpsPlayer* player = nullptr;
    FpsWeapon* weapon = nullptr;
};

TEST_F(FpsWeaponTest, HeldFireSpendsTheMagazineAtTheFireRateAndReloadsWhenEmpty) {
    // 1/16 s frames; 4 rounds per second; 3 rounds a magazine; 0.5 s reload; nothing to hit.
    struct Case {
        int startRounds;
        float timeScale;
        int frames, shots, roundsLeft;
        bool reloading;
        const char* reason;
    };
    // At full speed rounds leave on frames 1, 5 and 9. The third empties the magazine on frame 9,
    // the reload takes 8 frames, and the fourth leaves on frame 17 with 2 left. At half speed a
    // frame adds 1/32 s, so the rounds fall on frames 1, 9 and 17 and the fourth on 33.
    const Case cases[] = {
        {3, 1.0f, 4, 1, 2, false, "the first round leaves at once, the next not before 0.25 s"},
        {3, 1.0f, 5, 2, 1, false, "the second round 0.25 s after the first"},
        {3, 1.0f, 9, 3, 0, true, "the last round empties the magazine, which starts reloading"},
        {3, 1.0f, 16, 3, 0, true, "no round while reloading"},
        {3, 1.0f, 17, 4, 2, false, "0.5 s after the last round the magazine is full and firing goes on"},
        {3, 0.5f, 8, 1, 2, false, "at half speed the interval takes twice the frames"},
        {3, 0.5f, 32, 3, 0, true, "at half speed the reload takes a real second"},
        {3, 0.5f, 33, 4, 2, false, "and then firing goes on"},
        {3, 0.0f, 10, 0, 3, false, "a paused world does not fire"},
        {0, 1.0f, 8, 0, 0, true, "a pull on an empty magazine starts a reload"},
        {0, 1.0f, 9, 1, 2, false, "which ends 0.5 s later"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts the clock, the recorded sounds and the fire interval
        // from zero; the frame counts in the table hold only from there.
        testing::KitWorld w;
        GameObject* rifle = w.object("Rifle");
        auto* gun = rifle->addComponent<FpsWeapon>();
        auto* source = rifle->addComponent<AudioSource>();
        gun->audio = source;
        gun->owned = true;
        gun->roundsPerMagazine = 3;
        gun->roundsLeft = c.startRounds;
        gun->fireRate = 4.0f;
        gun->reloadSeconds = 0.5f;
        w.runtime.setTimeScale(c.timeScale);
        w.input.setButton("Fire1", true);
        w.frames(c.frames);
        // Counts all one-shots in this case's own world, since shots() reads the fixture's world
        // instead.
        EXPECT_EQ(static_cast<int>(w.audio.oneShots().size()), c.shots) << c.reason;
        EXPECT_EQ(gun->roundsLeft, c.roundsLeft) << c.reason;
        EXPECT_EQ(gun->reloading, c.reloading) << c.reason;
    }
}

TEST_F(FpsWeaponTest, TheReloadKeyRefillsAPartlyEmptyMagazineOnly) {
    world.frames(1);
    world.input.setKey("R", true);
    world.frames(1);
    EXPECT_FALSE(weapon->reloading) << "a full magazine does not reload";
    // The key is let go here so that pressing it again later is a new press and not a continued
    // hold.
    world.input.setKey("R", false);
    world.input.setButton("Fire1", true);
    world.frames(1);
    world.input.setButton("Fire1", false);
    world.frames(1);
    // Stops the test if the magazine is not partly empty, because the reload checks below would
    // then prove nothing.
    ASSERT_EQ(weapon->roundsLeft, 2);
    world.input.setKey("R", true);
    world.frames(1);
    EXPECT_TRUE(weapon->reloading);
    // The reload began in the previous frame, and 8 x 1/16 s is exactly its 0.5 s, so it must have
    // finished by the last of these frames.
    world.frames(8);  // 0.5 s
    EXPECT_FALSE(weapon->reloading);
    EXPECT_EQ(weapon->roundsLeft, 3);
}

TEST_F(FpsWeaponTest, OnlyAnOwnedWeaponOfALivingPlayerFires) {
    struct Case {
        bool owned, dead;
        int shots;
        const char* reason;
    };
    const Case cases[] = {
        {true, false, 1, "carried by a living player"},
        {false, false, 0, "lying in a slot the player does not own"},
        {true, true, 0, "the player is dead"},
    };
    for (const Case& c : cases) {
        // The cases share one world and its sound recording, so each compares with the count
        // before its own trigger pull.
        const int before = shots();
        weapon->owned = c.owned;
        player->dead = c.dead;
        world.input.setButton("Fire1", true);
        world.frames(1);
        world.input.setButton("Fire1", false);
        // Eight frames are 0.5 s, twice the fire interval, so a later case cannot stay silent
        // merely because the weapon is still waiting. The magazine is no excuse either: the first
        // case leaves 2 of 3 rounds.
        world.frames(8);  // past the fire interval
        EXPECT_EQ(shots() - before, c.shots) << c.reason;
    }
}

TEST_F(FpsWeaponTest, AHitDealsTheWeaponsIntegerDamageToTheReceiverItFinds) {
    weapon->damage = 25;
    EnemyDamageReceiver* whole = enemy(100.0f);
    GameObject* head = world.object("Head", &whole->gameObject());
    auto* location = head->addComponent<HitLocationReceiver>();
    // The head has its own receiver but no hit points of its own here; its damage lands on the
    // body, multiplied.
    location->character = whole;
    location->multiplier = 2.0f;
    GameObject* wall = world.object("Wall");

    weapon->processHit(hitOn(whole->gameObject()));
    EXPECT_EQ(whole->hitPoints, 75.0f) << "a body hit";
    // 25 x 2 = 50 takes the body from 75 to 25. The head's parent has a receiver as well, and a
    // loss of 75 would mean that both had been applied.
    weapon->processHit(hitOn(*head));
    EXPECT_EQ(whole->hitPoints, 25.0f) << "a head hit counts double";
    weapon->processHit(hitOn(*wall));
    EXPECT_EQ(whole->hitPoints, 25.0f) << "a wall has no receiver";
}

TEST_F(FpsWeaponTest, TheWeaponHitChainIsAskedInOrderBeforeDamageAndATakenHitStillShowsItsImpact) {
    GameObject* spark = world.runtime.createDormant("Spark", nullptr);
    // The closing loop expects no root named "Spark", so the template itself must not appear among
    // the roots, only the copies made from it.
    world.runtime.makeTemplate(*spark);
    weapon->impactEffect = spark;
    struct Case {
        std::vector<bool> answers;  ///< one listener per entry, connected in this order
        float hitPointsAfter;
        std::vector<std::string> asked;
        const char* reason;
    };
    // The text "0 at 100" is the listener's index and the target's hit points when it was asked. A
    // 100 there with 90 afterwards shows that the question came before the damage of 10.
    const Case cases[] = {
        {{}, 90.0f, {}, "no listener: the kit deals the damage"},
        {{false}, 90.0f, {"0 at 100"}, "the listener looked at the hit and left it to the kit"},
        {{true}, 100.0f, {"0 at 100"}, "the listener took the hit (the last bullet): no damage"},
        {{true, false}, 100.0f, {"0 at 100"}, "once the first claims it, the next is not asked"},
        {{false, true}, 100.0f, {"0 at 100", "1 at 100"}, "the second may claim what the first left"},
    };
    for (const Case& c : cases) {
        EnemyDamageReceiver* target = enemy(100.0f);
        auto* listener = world.object("Listener")->addComponent<testing::KitListener>();
        std::vector<std::string> asked;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // The index and the answer are captured by copy because the callback runs after this
            // loop has ended. The target and the asked list are captured by reference, so the
            // connection must not outlive this case.
            listener->connections.push_back(world.events().weaponHit.connect(
                *listener, [&, i, answer = c.answers[i]](FpsWeapon& w, const RaycastHit& hit) {
                    EXPECT_EQ(&w, weapon);
                    EXPECT_EQ(hit.object.get(), &target->gameObject());
                    asked.push_back(fmt::format("{} at {}", i, target->hitPoints));
                    return answer;
                }));
        }
        weapon->damage = 10;
        weapon->processHit(hitOn(target->gameObject(), Vec3(1.0f, 2.0f, 3.0f)));
        EXPECT_EQ(target->hitPoints, c.hitPointsAfter) << c.reason;
        EXPECT_EQ(asked, c.asked) << c.reason << ": asked before the damage, in order";
        // Removes the listener while the variables its callbacks refer to still exist, and keeps
        // its answers out of the next case.
        world.runtime.destroy(listener->gameObject());
        int sparks = 0;
        for (GameObject* root : world.runtime.roots()) {
            // Both name and position are checked: an effect left at the origin would not count.
            // The sum must be 1 even when a listener claimed the hit.
            if (root->name() == "Spark" && root->worldPosition() == Vec3(1.0f, 2.0f, 3.0f)) ++sparks;
        }
        EXPECT_EQ(sparks, 1) << c.reason << ": the impact effect plays at the hit point";
        // 33 frames are 2.0625 s, just past the effect's life. All cases hit the same point, so a
        // leftover effect would make the next case count two.
        world.frames(33);  // the effect lives 2 s of scaled time
        world.runtime.destroy(target->gameObject());
        world.frames(1);
    }
    for (GameObject* root : world.runtime.roots()) EXPECT_NE(root->name(), "Spark") << "every impact effect is gone";
}

TEST_F(FpsWeaponTest, AFiredRoundFromTheMuzzleDamagesTheEnemyInItsPath) {
    // Reports the test as skipped, not failed, when a probe ray misses its box. The probe steps
    // the world twice, but no button is held yet, so the magazine is still full.
    if (!testing::physicsRaysHit(world)) GTEST_SKIP() << "the physics world does not answer ray casts yet";
    player->gameObject().addComponent<CapsuleCollider>();  // the round starts inside the shooter
    weapon->muzzle = weapon->gameObject().parent();        // the camera, looking along +Z
    weapon->damage = 25;
    EnemyDamageReceiver* target = enemy(100.0f);
    target->gameObject().transform().localPosition = Vec3(0.0f, 0.0f, 10.0f);
    target->gameObject().addComponent<BoxCollider>();
    world.input.setButton("Fire1", true);
    world.frames(1);
    // One frame with the trigger held fires one round: 3 - 1 = 2. The target losing 25 also shows
    // that the shooter's own capsule did not stop the round.
    EXPECT_EQ(weapon->roundsLeft, 2);
    EXPECT_EQ(target->hitPoints, 75.0f);
}

TEST_F(FpsWeaponTest, TheWeaponFrameEventComesEveryFrameWhileTheWeaponIsShown) {
    int frames = 0;
    world.listen(world.events().weaponFrame, [&](FpsWeapon& w) {
        EXPECT_EQ(&w, weapon);
        ++frames;
    });
    world.frames(3);
    EXPECT_EQ(frames, 3);
    // The count must stay at 3 through three more frames, so hiding the object is enough to stop
    // the event; the component itself is not disabled.
    weapon->gameObject().hide();
    world.frames(3);
    EXPECT_EQ(frames, 3) << "a hidden weapon gets no frames";
}

}  // namespace
}  // namespace qf

// The demonstration drivers: the pointer gun, the spawner, mines, the goal and the level
// manager's restarts, and the stick-steered character that walks by its animation.
#include "damage/character_movement.hpp"
#include "damage/damage_world.hpp"
#include "damage/mine_field.hpp"
#include "damage/shoot.hpp"
#include "damage/spawn.hpp"
#include "platform/camera.hpp"

namespace qf {
namespace {

using testing::DamageTest;

class DriversTest : public DamageTest {
protected:
    /// A main camera 5 m behind the character's head, looking at it through the screen's middle.
    Shoot& makeGun() {
        GameObject* camera = world.runtime.createObject("Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        // Backing off along z only keeps the camera level with the head, so a ray through the
        // screen's middle runs straight into it. `parts.at` throws if no character has been made.
        camera->setWorldPosition(parts.at("Head")->worldPosition() + Vec3(0, 0, -5));
        auto* gun = camera->addComponent<Shoot>();
        world.input.setPointer(world.input.screenSize() * 0.5f, false);
        return *gun;
    }
    /// A part tagged "Head" on the Limb layer, where the head was, without a Limb.
    GameObject* bareHead() {
        GameObject* head = world.runtime.createObject("BareHead", character->skeleton.get());
        head->setTag("Head");
        head->setLayer(layers::kLimb);
        // 0.5 is the height makeCharacter gives the part of the first table row, so this fits the
        // head only while that row comes first.
        head->transform().localPosition = Vec3(0, 0.5f, 0);
        head->addComponent<BoxCollider>()->size = Vec3(0.3f);
        return head;
    }
    // The button is down for one frame and up for the next, so the press falls in a frame's input
    // stage and a later call starts from a released button.
    void fire() {
        world.input.setButton("Fire1", true);
        world.frames(1);
        world.input.setButton("Fire1", false);
        world.frames(1);
    }
};

TEST_F(DriversTest, AShotHitsTheBodyPartUnderThePointerWithWeaponTypeZero) {
    struct Case {
        bool removeLimb, otherLayer, press;
        float headHealth;
        const char* reason;
    };
    const Case cases[] = {
        {false, false, true, 0, "a hit on the head: 50 x 5 takes its 25, not severed below the threshold"},
        {false, false, false, 25, "no press, no shot"},
        {true, false, true, 25, "a part on the Limb layer without a Limb does nothing"},
        {false, true, true, 25, "a part outside the Limb layer is not hit"},
    };
    // The cases share one world, so each starts by destroying what the last one left. The frame
    // after that lets the pending destroys finish before a new character takes over the entries in
    // `parts`.
    for (const Case& c : cases) {
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        world.frames(1);
        CharacterSetup& dummy = makeCharacter();
        dummy.useHeadDismember = true;
        dummy.weaponTypeForHead = 1;
        Shoot& gun = makeGun();
        gun.hitMask = 1 << layers::kLimb;  // past the root's own capsule
        if (c.removeLimb) {
            // The map entry is replaced together with the object, otherwise later lookups of
            // "Head" would return the destroyed part.
            world.runtime.destroy(*parts.at("Head"));
            parts["Head"] = bareHead();
        }
        if (c.otherLayer) parts.at("Head")->setLayer(layers::kDefault);
        world.frames(1);
        // A non-zero value set beforehand makes the shot's own write visible: it reads 0 after a
        // shot and is still 5 when nothing was fired.
        gun.weaponType = 5;
        if (c.press) {
            fire();
        } else {
            // Waits as many frames as fire() takes, so the case without a press differs from the
            // others by the button alone.
            world.frames(2);
        }
        EXPECT_FLOAT_EQ(dummy.headHealth, c.headHealth) << c.reason;
        EXPECT_FALSE(dummy.headOff) << c.reason << ": weapon type 0 is below the head's threshold";
        EXPECT_EQ(gun.weaponType, c.press ? 0 : 5) << c.reason;
    }
}

TEST_F(DriversTest, KeyJSpawnsACopyOfTheCharacterTemplateAtTheSpawnPoint) {
    GameObject* zombie = world.runtime.createDormant("Dummy", nullptr);
    // The template shares the name "Dummy" with its copies, and the count of 1 below holds because
    // the template itself is not among the scene's live objects.
    world.runtime.makeTemplate(*zombie);
    GameObject* point = world.runtime.createObject("SpawnPoint");
    point->setWorldPosition({4, 0, 2});
    point->setWorldRotation(eulerDegrees({0, 90, 0}));
    auto* spawn = world.runtime.createObject("Spawner")->addComponent<Spawn>();
    spawn->zombie = zombie;
    spawn->spawnPoint = point;
    // The key stays down for all three frames, so a spawner that looked at the held state would
    // make three copies.
    world.input.setKey("J", true);
    world.frames(3);
    ASSERT_EQ(objectsNamed("Dummy"), 1) << "one copy per press, not per frame held";
    EXPECT_LT(glm::length(firstNamed("Dummy")->worldPosition() - Vec3(4, 0, 2)), 1e-5f);
    // A quaternion and its negation describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::fabs(glm::dot(firstNamed("Dummy")->worldRotation(), point->worldRotation())), 0.99999f);
}

// Runs the mine and goal tests in a scene that can be reloaded. The scene function builds a tagged
// level manager at every load, and `loads` lets a test see a reload by comparing with an earlier
// count.
class MineFieldTest : public DriversTest {
protected:
    void SetUp() override {
        // The base SetUp registers the component types, which must happen before the scene
        // function looks up MineLevelManager in the registry.
        DriversTest::SetUp();
        scenes.add(0, "MineTest", [this](Runtime& runtime) {
            GameObject* manager = runtime.createDormant("Manager", nullptr);
            manager->setTag("LevelManager");
            auto* m = static_cast<MineLevelManager*>(
                runtime.addDormantComponent(*manager, *TypeRegistry::global().find("MineLevelManager")));
            GameObject* dead = runtime.createDormant("Dead", manager);
            GameObject* win = runtime.createDormant("Win", manager);
            // Both result objects start inactive, so finding one active later means that Lose or
            // Win has run in this load of the scene.
            dead->setActive(false);
            win->setActive(false);
            m->deadObj = dead;
            m->winObj = win;
        });
        world.runtime.setSceneSource(&scenes);
        world.runtime.onSceneLoaded = [this](int, const std::string&) { ++loads; };
        world.runtime.loadSceneNow(0);
        world.frames(1);
    }
    // Looks the manager up at every call, because a reload replaces it and a stored reference
    // would then point at the old scene's object.
    MineLevelManager& manager() { return *world.runtime.findWithTag("LevelManager")->getComponent<MineLevelManager>(); }

    testing::FunctionSceneSource scenes;
    int loads = 0;
};

TEST_F(MineFieldTest, AMineBlowsUpTheCharacterOncePerPartThatEntersAndLosesTheLevel) {
    // Built without templates: no loose limb models and no ragdoll are set.
    CharacterSetup& dummy = makeCharacter({0, 0, 0}, false);
    dummy.gameObject().addComponent<ExplodeCharacter>();
    world.frames(1);
    GameObject* mine = world.runtime.createObject("Mine");
    // Parts stand 0.5 apart with boxes 0.3 high, so halfway between two of them each box face is
    // 0.25 - 0.15 = 0.1 away, inside the 0.2 radius. The next parts' faces are 0.6 away and stay
    // out of reach.
    mine->setWorldPosition(parts.at("RightHand")->worldPosition() + Vec3(0, 0.25f, 0));  // between two parts
    auto* trigger = mine->addComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.2f;
    mine->addComponent<MineScript>();
    world.frames(2);
    // Counts only the lines starting with "exploded", since the recorder logs hits, cuts and
    // deaths in the same list.
    const auto explosions = std::count_if(events.begin(), events.end(),
                                          [](const std::string& e) { return e.rfind("exploded", 0) == 0; });
    EXPECT_EQ(explosions, 2) << "two parts in one step: two explosions";
    EXPECT_TRUE(manager().deadObj->activeSelf()) << "the explosion lost the level";
    EXPECT_TRUE(dummy.headOff);
}

TEST_F(MineFieldTest, TheGoalWinsForTheMoverLayerOnly) {
    GameObject* goal = world.runtime.createObject("Goal");
    auto* zone = goal->addComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = Vec3(2.0f);
    goal->addComponent<MineWin>();
    GameObject* walker = world.runtime.createObject("Walker");
    // The zone reaches 1 m from the origin, so the walker starts well outside it and the move to
    // the origin is an entry.
    walker->setWorldPosition({0, 0, -5});
    walker->addComponent<SphereCollider>();
    world.frames(1);
    walker->setWorldPosition({0, 0, 0});
    world.frames(2);
    EXPECT_FALSE(manager().winObj->activeSelf()) << "layer 0 does not win";
    // The walker leaves the zone before its layer changes, so coming back is a new entry and not a
    // continued stay.
    walker->setWorldPosition({0, 0, -5});
    walker->setLayer(13);
    world.frames(2);
    walker->setWorldPosition({0, 0, 0});
    world.frames(2);
    EXPECT_TRUE(manager().winObj->activeSelf()) << "the mover on layer 13 wins";
}

TEST_F(MineFieldTest, ALossAndAWinEachStartARestartAndTheFirstToFinishReloads) {
    struct Case {
        bool lose, win;
        const char* reason;
    };
    const Case cases[] = {
        {true, false, "a loss reloads 3 s later"},
        {false, true, "a win reloads 3 s later"},
        {true, true, "a win 1 s after a loss: the loss's restart reloads, once"},
    };
    for (const Case& c : cases) {
        // The world and its counter carry over from case to case, so each case measures from its
        // own starting count.
        const int before = loads;
        if (c.lose) manager().Lose();
        world.seconds(1.0);
        if (c.win) manager().Win();
        if (c.lose) {
            EXPECT_TRUE(manager().deadObj->activeSelf()) << c.reason;
        }
        // Brings the clock to 2.9 s after the first call: 1.0 + 1.9 after a loss, or 2.9 after a
        // win made at 1.0 s. The 0.2 s that follow cross the 3 s mark.
        world.seconds(c.lose ? 1.9 : 2.9);
        EXPECT_EQ(loads, before) << c.reason << ": not yet";
        world.seconds(0.2);
        EXPECT_EQ(loads, before + 1) << c.reason;
        // With both calls, the win at 1 s would reload at 4 s. This wait ends 5.1 s after the
        // loss, so a second reload would be counted.
        world.seconds(2.0);
        EXPECT_EQ(loads, before + 1) << c.reason << ": the other restart went with the old scene";
        EXPECT_FALSE(manager().deadObj->activeSelf()) << "a fresh scene";
    }
}

TEST_F(DriversTest, TheStickTurnsTheCharacterAndItsWalkStateMovesIt) {
    struct Case {
        float h, v;
        float speed;
        const char* reason;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, "0.5 counts as movement"},
        {0.0f, -0.5f, 1.0f, "so does -0.5"},
        {0.49f, -0.49f, 0.0f, "0.49 does not"},
        {0.0f, 0.0f, 0.0f, "at rest"},
    };
    GameObject* walker = world.runtime.createObject("Walker");
    auto* animator = walker->addComponent<Animator>();
    animator->walkSpeed = 2.0f;
    auto* movement = walker->addComponent<CharacterMovement>();
    world.frames(1);
    for (const Case& c : cases) {
        world.input.setAxis("Horizontal", c.h);
        world.input.setAxis("Vertical", c.v);
        world.frames(1);
        EXPECT_EQ(animator->getFloat("Speed"), c.speed) << c.reason;
        // The direction keeps the raw stick values even below the movement threshold: 0.49 gives
        // Speed 0 but is still stored. The vertical axis goes to z.
        EXPECT_EQ(movement->moveDirection, Vec3(c.h, 0, c.v)) << c.reason;
    }
    // The vertical axis is still 0 from the last case, so the stick points purely along x.
    world.input.setAxis("Horizontal", 1.0f);
    world.seconds(2.0);
    const Vec3 facing = walker->worldRotation() * Vec3(0, 0, 1);
    EXPECT_GT(facing.x, 0.99f) << "it faces the stick's direction";
    EXPECT_EQ(animator->state, "Walk");
    // Two seconds at walk speed 2 could cover 4 m. The bound of 2.5 leaves room for the time spent
    // turning and entering the walk.
    EXPECT_GT(walker->worldPosition().x, 2.5f) << "and the walk carries it that way";
    world.input.setAxis("Horizontal", 0.0f);
    // Two frames let the zero Speed reach the animation state before the resting position is
    // taken.
    world.frames(2);
    const Vec3 stopped = walker->worldPosition();
    world.frames(10);
    EXPECT_EQ(walker->worldPosition(), stopped) << "Speed 0: it stands";
    EXPECT_EQ(animator->state, "Idle");
}

}  // namespace
}  // namespace qf

// The scenario's kit commands act through the kits' own paths: touch-input state shows from
// the next frame, kills and player damage go through the kit's receivers (so its listeners see
// them), and a shot is the weapon's own hit on what a ray from the weapon reaches.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/headless/kit_bridge.hpp"
#include "host/session/session_input.hpp"
#include "kit/kit_world.hpp"
#include "platform/camera.hpp"

namespace qf::testing {
namespace {

// Drives the scenario's kit hooks directly, with no script parser between, and checks what they
// leave in a KitWorld. SetUp wires the touch input into the runtime and builds the hooks on the
// same world; a test then places objects, runs a frame and calls a hook. Hooks that can fail
// return an empty string on success and the full failure message otherwise, so the tests compare
// strings as well as hit points. Listeners on the world's events prove that a command went through
// the kit and did not just write a field.
class KitBridgeTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Emptied first because attachTouchInput keeps running whatever hook it finds. A second
        // frame start left in the chain would begin the input frame twice and lose the button
        // edges.
        world.runtime.hooks().input = {};  // the bridge installs the touch input's frame start
        attachTouchInput(world.runtime, world.input);
        kits = kitScenarioHooks(world.runtime, world.input);
    }

    // Hit points are set before the first frame runs, so an enemy made with 0 counts as dead from
    // the start.
    EnemyDamageReceiver* enemy(const std::string& name, float hitPoints, Vec3 position = Vec3(0.0f)) {
        GameObject* object = world.object(name);
        object->transform().localPosition = position;
        auto* receiver = object->addComponent<EnemyDamageReceiver>();
        receiver->hitPoints = hitPoints;
        return receiver;
    }

    // Current and maximum hit points are set together, so the player starts at full health
    // whatever the component's defaults are.
    FpsPlayer* player(float hitPoints) {
        auto* fps = world.object("Player")->addComponent<FpsPlayer>();
        fps->hitPoints = hitPoints;
        fps->maxHitPoints = hitPoints;
        return fps;
    }

    KitWorld world;
    ScenarioKits kits;
};

TEST_F(KitBridgeTest, TouchInputCommandsHoldFromTheNextFrameAndEarlierInputHooksStillRun) {
    std::vector<bool> seenByEarlierHook;
    // The assignment drops the hook that SetUp attached. The attach below therefore wraps this
    // lambda alone, which leaves one frame start in the chain.
    world.runtime.hooks().input = [&](Runtime& r) { seenByEarlierHook.push_back(r.input().button("Fire1")); };
    attachTouchInput(world.runtime, world.input);

    kits.button("Fire1", true);
    kits.axis("Horizontal", 0.5f);
    kits.key("R", true);
    kits.pointer(10.0f, 20.0f);
    EXPECT_FALSE(world.input.button("Fire1")) << "nothing changes before the next frame";
    world.frames(1);
    EXPECT_TRUE(world.input.buttonDown("Fire1"));
    EXPECT_FLOAT_EQ(world.input.axis("Horizontal"), 0.5f);
    EXPECT_TRUE(world.input.keyDown("R"));
    EXPECT_EQ(world.input.pointerPosition(), Vec2(10.0f, 20.0f));
    EXPECT_FALSE(world.input.pointerHeld()) << "moving the pointer does not touch the screen";
    EXPECT_EQ(seenByEarlierHook, std::vector<bool>{true}) << "the earlier hook runs after the frame's input began";

    kits.button("Fire1", false);
    world.frames(1);
    EXPECT_TRUE(world.input.buttonUp("Fire1"));
    EXPECT_FALSE(world.input.buttonDown("Fire1")) << "one frame start per frame: the edges are right";
}

// Of the five enemies, Hidden and AlreadyDead are passed over, which leaves A, C and E. Killing
// two takes A and C in the order they were created. Each gets 51 damage on 50 hit points and so
// ends at -1.
TEST_F(KitBridgeTest, KillsTakeLiveShownEnemiesInSceneOrderThroughTheirReceivers) {
    std::vector<std::string> deaths;
    world.listen(world.events().enemyDied,
                 [&](EnemyDamageReceiver& r, const DamageInfo&) { deaths.push_back(r.gameObject().name()); });
    EnemyDamageReceiver* first = enemy("A", 50.0f);
    enemy("Hidden", 50.0f)->gameObject().hide();
    enemy("C", 50.0f);
    enemy("AlreadyDead", 0.0f);
    EnemyDamageReceiver* last = enemy("E", 50.0f);
    world.frames(1);
    EXPECT_EQ(kits.enemiesAlive(), 3) << "hidden and dead enemies are not alive";

    EXPECT_EQ(kits.killEnemies(2), "");
    EXPECT_EQ(deaths, (std::vector<std::string>{"A", "C"}));
    EXPECT_FLOAT_EQ(first->hitPoints, -1.0f) << "lethal: the hit points and one more";
    EXPECT_EQ(kits.enemiesAlive(), 1);

    // E alone is left when two are asked for. The count is compared before any damage is dealt, so
    // E keeps its 50 and no death is added.
    EXPECT_EQ(kits.killEnemies(2), "kill-enemies 2: there is only 1 live enemy in the loaded scenes");
    EXPECT_FLOAT_EQ(last->hitPoints, 50.0f) << "a kill that cannot be done whole does nothing";
    EXPECT_EQ(deaths.size(), 2U);
}

TEST_F(KitBridgeTest, PlayerDamageGoesThroughTheKitSoItsListenersJudgeTheDeath) {
    EXPECT_EQ(kits.hurtPlayer(5.0f), "hurt-player: no player in the loaded scenes");
    EXPECT_EQ(kits.killPlayer(), "kill-player: no player in the loaded scenes");
    std::vector<float> seen;
    world.listen(world.events().playerDamaged, [&](FpsPlayer& p, float) { seen.push_back(p.hitPoints); });
    // Created after the two failing calls above, which need a world without a player.
    FpsPlayer* fps = player(100.0f);
    world.frames(1);

    EXPECT_EQ(kits.hurtPlayer(30.0f), "");
    EXPECT_EQ(kits.killPlayer(), "");
    // The listener reads the hit points after the damage is taken off: 100 - 30 = 70, then 70 - 70
    // = 0. Unlike the enemy kill, nothing extra is added.
    EXPECT_EQ(seen, (std::vector<float>{70.0f, 0.0f})) << "kill-player takes exactly the hit points left";
    EXPECT_FLOAT_EQ(fps->hitPoints, 0.0f);
}

// A player with a camera tagged "MainCamera" and one owned weapon in hand, at the origin
// facing +Z; enemies stand ahead of it.
class KitBridgeShotTest : public KitBridgeTest {
protected:
    // The base SetUp must come first, since it clears the input hook and builds the hooks. The
    // chain is Player, Camera, Weapons, Rifle, which puts the camera at a height of 0.9 + 0.7 =
    // 1.6.
    void SetUp() override {
        KitBridgeTest::SetUp();
        FpsPlayer* fps = player(100.0f);
        GameObject& body = fps->gameObject();
        body.transform().localPosition = Vec3(0.0f, 0.9f, 0.0f);
        body.addComponent<CapsuleCollider>();  // the ray starts inside it: the shot looks past it
        GameObject* eyes = world.object("Camera", &body);
        eyes->setTag("MainCamera");
        eyes->transform().localPosition = Vec3(0.0f, 0.7f, 0.0f);
        eyes->addComponent<Camera>();
        GameObject* weapons = world.object("Weapons", eyes);
        weapon = world.object("Rifle", weapons)->addComponent<FpsWeapon>();
        weapon->owned = true;
        weapon->damage = 10;
        auto* inventory = weapons->addComponent<WeaponInventory>();
        inventory->slots = {Ref<FpsWeapon>(weapon)};
    }

    EnemyDamageReceiver* standingEnemy(const std::string& name, Vec3 position) {
        EnemyDamageReceiver* receiver = enemy(name, 100.0f, position);
        auto* capsule = receiver->gameObject().addComponent<CapsuleCollider>();
        // Raises the body one unit above the object's origin, so an enemy placed at y 0 is hit
        // around height 1.
        capsule->center = Vec3(0.0f, 1.0f, 0.0f);
        return receiver;
    }

    // Not owned: the world holds the weapon, and the pointer must not be used once its object is
    // destroyed.
    FpsWeapon* weapon = nullptr;
};

TEST_F(KitBridgeShotTest, AShotIsTheWeaponsHitOnTheNearestLiveEnemyUnlessSomethingStandsInTheWay) {
    // Without working ray casts a shot reaches nothing, and the checks below would say nothing
    // about the bridge.
    if (!physicsRaysHit(world)) GTEST_SKIP() << "the physics world does not answer ray casts yet";
    std::vector<std::string> hits;
    world.listen(world.events().weaponHit, [&](FpsWeapon&, const RaycastHit& hit) {
        hits.push_back(hit.object->name());
        return false;  // the kit handles it: damage to the receiver hit
    });
    // Far is created first, so taking the first enemy in scene order would pick the wrong one.
    // Both stand 3 units off the Z axis, on opposite sides, so a shot straight ahead would not be
    // aimed at either.
    EnemyDamageReceiver* far = standingEnemy("Far", Vec3(-3.0f, 0.0f, 30.0f));
    EnemyDamageReceiver* near = standingEnemy("Near", Vec3(3.0f, 0.0f, 15.0f));
    world.frames(1);

    EXPECT_EQ(kits.shootEnemy(), "");
    EXPECT_EQ(hits, std::vector<std::string>{"Near"}) << "aimed at the nearest, not straight ahead";
    EXPECT_FLOAT_EQ(near->hitPoints, 90.0f) << "the weapon's own damage";
    EXPECT_FLOAT_EQ(far->hitPoints, 100.0f);
    EXPECT_EQ(weapon->roundsLeft, 30) << "a scripted hit fires no round";

    GameObject* wall = world.object("Wall");
    // The wall covers x 0 to 3 and y -0.5 to 2.5 around z 8. The line from the camera to Near at
    // (3, 15) passes x 1.6 there, so it meets the wall.
    wall->transform().localPosition = Vec3(1.5f, 1.0f, 8.0f);
    wall->addComponent<BoxCollider>()->size = Vec3(3.0f, 3.0f, 0.5f);
    world.frames(1);
    const std::string blocked = kits.shootEnemy();
    EXPECT_NE(blocked.find("shoot-enemy: the shot toward /Near was stopped by /Wall"), std::string::npos) << blocked;
    EXPECT_FLOAT_EQ(near->hitPoints, 90.0f);
    EXPECT_EQ(hits.size(), 1U) << "a blocked shot is no hit at all";
}

// No enemy exists in either half, yet the second call complains about the weapon: the weapon is
// checked before the enemies.
TEST_F(KitBridgeShotTest, AShotNeedsAWeaponInHandAndALiveEnemy) {
    world.frames(1);
    EXPECT_EQ(kits.shootEnemy(), "shoot-enemy: no live enemy in the loaded scenes");
    weapon->gameObject().world().destroy(weapon->gameObject());
    world.frames(1);
    EXPECT_EQ(kits.shootEnemy(), "shoot-enemy: the player has no weapon in hand");
}

}  // namespace
}  // namespace qf::testing

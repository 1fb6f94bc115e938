// The side of the screen a hit is flashed on, from the view's facing and where the shot came
// from; in a small scene, the weapon dipping over a reload and coming back to its place.
#include "level/combat_feedback.hpp"

#include <gtest/gtest.h>

#include "level/hook_scene.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/weapon_inventory.hpp"

namespace qf {
namespace {

// Checks which of four sides a shot's direction is sorted into, given the view's forward and right
// vectors, with ties and a steep downward look included.
TEST(CombatFeedback, TheFlashIsOnTheSideTheShotCameFrom) {
    struct Case {
        const char* reason;
        Vec3 forward, right, toward;
        HitSide side;
    };
    const Vec3 north(0, 0, 1), east(1, 0, 0), west(-1, 0, 0), south(0, 0, -1);
    // Facing east, right is south, so a shot from the north points against right and reads as
    // left. At the exact diagonal the forward and right shares are equal, and the front is chosen.
    const Case cases[] = {
        {"ahead", north, east, north, HitSide::Front},
        {"behind", north, east, south, HitSide::Back},
        {"to the right (+X is right)", north, east, east, HitSide::Right},
        {"to the left", north, east, west, HitSide::Left},
        {"turned to face east, a shot from the north is on the left", east, south, north, HitSide::Left},
        {"mostly ahead, a little right: ahead", north, east, glm::normalize(Vec3(0.3f, 0, 1)), HitSide::Front},
        {"exactly between ahead and right: ahead wins", north, east, glm::normalize(Vec3(1, 0, 1)), HitSide::Front},
        {"looking down at the ground still reads the level directions", glm::normalize(Vec3(0, -0.9f, 0.1f)), east,
         south, HitSide::Back},
    };
    for (const Case& c : cases) EXPECT_EQ(hitSide(c.forward, c.right, c.toward), c.side) << c.reason;
}

using CombatFeedbackScene = testing::HookTest;

// The HUD (with or without its reload ring) and an inventory of one rifle with a model, which
// reloads in 1 scaled second on frames of 1/16 s.
TEST_F(CombatFeedbackScene, TheWeaponDipsOverTheReloadAndComesBackToItsPlace) {
    const struct {
        const char* reason;
        bool ring;
    } cases[] = {
        {"a HUD with its ring", true},
        {"a HUD without a ring: the weapon still dips", false},
    };
    for (const auto& c : cases) {
        testing::KitWorld world;
        GameObject* hud = world.object("Hud");
        auto* feedback = hud->addComponent<CombatFeedback>();
        if (c.ring) feedback->reloadRing = world.object("ReloadRing", hud)->addComponent<Image>();
        GameObject* inventoryObject = world.object("Inventory");
        auto* weapon = world.object("Rifle", inventoryObject)->addComponent<FpsWeapon>();
        weapon->owned = true;
        weapon->roundsLeft = 3;
        weapon->reloadSeconds = 1.0f;
        GameObject* model = world.object("Model", &weapon->gameObject());
        const Vec3 rest(0.06f, -0.02f, 0.24f);
        model->transform().localPosition = rest;
        inventoryObject->addComponent<WeaponInventory>()->slots.emplace_back(weapon);
        world.frames(2);
        ASSERT_EQ(model->transform().localPosition, rest) << c.reason << ": moved before any reload";

        weapon->reload();
        world.frames(8);  // half way
        ASSERT_TRUE(weapon->reloading) << c.reason;
        EXPECT_LT(model->transform().localPosition.y, rest.y - 0.1f) << c.reason << ": not lowered half way through";
        EXPECT_FLOAT_EQ(model->transform().localPosition.x, rest.x) << c.reason << ": it only sinks";
        if (c.ring) {
            EXPECT_TRUE(feedback->reloadRing->gameObject().shown()) << c.reason;
        }
        world.frames(12);
        ASSERT_FALSE(weapon->reloading) << c.reason;
        EXPECT_EQ(model->transform().localPosition, rest) << c.reason << ": not back exactly where it was";
        if (c.ring) {
            EXPECT_FALSE(feedback->reloadRing->gameObject().shown()) << c.reason;
        }
    }
}

}  // namespace
}  // namespace qf

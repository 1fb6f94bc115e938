// The kit player: damage, its hooks, and the "Die" message that ends control and weapons.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

// Exercises the player component against a small rig: a player body with controller and mouse
// look, and a rifle under a child camera. Tests change the player by calling applyDamage or
// sending a message, and listeners on the world's kit events record what the player reports and
// when. The rig is built before any frame has run, so a test that needs started components steps
// the world first.
class FpsPlayerTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        GameObject* body = world.object("Player");
        player = body->addComponent<FpsPlayer>();
        controller = body->addComponent<FpsController>();
        look = body->addComponent<MouseLook>();
        GameObject* camera = world.object("Camera", body);
        weapon = world.object("Rifle", camera)->addComponent<FpsWeapon>();
    }
    testing::KitWorld world;
    FpsPlayer* player = nullptr;
    FpsController* controller = nullptr;
    MouseLook* look = nullptr;
    FpsWeapon* weapon = nullptr;
};

TEST_F(FpsPlayerTest, DamageIsSubtractedThenReportedAndIgnoredOnceDead) {
    std::vector<float> reported;
    world.listen(world.events().playerDamaged, [&](FpsPlayer& p, float damage) {
        reported.push_back(p.hitPoints);
        reported.push_back(damage);
    });
    // The hit points start at 100: 100 - 30 = 70, then 70 - 25.5 = 44.5. These values are exact in
    // binary, so plain equality is enough.
    player->applyDamage(30.0f);
    player->applyDamage(25.5f);
    EXPECT_EQ(reported, (std::vector<float>{70.0f, 30.0f, 44.5f, 25.5f}))
        << "the listener sees the hit points after each hit, and the hit";
    player->dead = true;
    player->applyDamage(10.0f);
    EXPECT_EQ(player->hitPoints, 44.5f);
    EXPECT_EQ(reported.size(), 4u) << "no report for a dead player";
}

TEST_F(FpsPlayerTest, WithoutTheGamesHookTheKitNeverKillsThePlayer) {
    // Ten times the starting hit points, so the player survives because death is not decided here,
    // not because the hit was small.
    player->applyDamage(1000.0f);
    EXPECT_FALSE(player->dead) << "death is the game's call";
    EXPECT_TRUE(controller->enabled());
}

TEST_F(FpsPlayerTest, TheDieMessageStopsControlLookAndWeaponsThenReportsTheDeathOnce) {
    std::vector<std::string> deaths;
    world.listen(world.events().playerDied, [&](FpsPlayer& p) {
        // The string is built inside the callback, so it captures the state at the moment of the
        // report. A report sent before the controller or weapon was switched off would read
        // differently.
        deaths.push_back(std::string(p.dead ? "dead" : "alive") + (controller->enabled() ? ", control on" : ", control off") +
                         (weapon->gameObject().shown() ? ", weapon shown" : ", weapon hidden"));
    });
    world.frames(1);
    world.runtime.sendMessage(player->gameObject(), "Die");
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(weapon->gameObject().shown());
    // The second message finds the player already dead; deaths must still hold one entry.
    world.runtime.sendMessage(player->gameObject(), "Die");
    EXPECT_EQ(deaths, std::vector<std::string>{"dead, control off, weapon hidden"})
        << "after the kit's death handling, and only for the first Die";
}

TEST_F(FpsPlayerTest, StartAndFrameEventsComeAtTheirMoments) {
    std::vector<std::string> events;
    world.listen(world.events().playerStarted, [&](FpsPlayer& p) {
        EXPECT_EQ(&p, player);
        events.push_back("start");
    });
    world.listen(world.events().playerFrame, [&](FpsPlayer&) { events.push_back("frame"); });
    world.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "frame", "frame"}));
}

}  // namespace
}  // namespace qf

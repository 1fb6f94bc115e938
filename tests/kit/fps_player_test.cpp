// The kit player: damage, its hooks, and the "Die" message that ends control and weapons.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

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
    shooterKitHooks().playerDamaged = [&](FpsPlayer& p) { reported.push_back(p.hitPoints); };
    player->applyDamage(30.0f);
    player->applyDamage(25.5f);
    EXPECT_EQ(reported, (std::vector<float>{70.0f, 44.5f})) << "the hook sees the hit points after each hit";
    player->dead = true;
    player->applyDamage(10.0f);
    EXPECT_EQ(player->hitPoints, 44.5f);
    EXPECT_EQ(reported.size(), 2u) << "no report for a dead player";
}

TEST_F(FpsPlayerTest, WithoutTheGamesHookTheKitNeverKillsThePlayer) {
    player->applyDamage(1000.0f);
    EXPECT_FALSE(player->dead) << "death is the game's call";
    EXPECT_TRUE(controller->enabled());
}

TEST_F(FpsPlayerTest, TheDieMessageStopsControlLookAndWeapons) {
    world.frames(1);
    world.runtime.sendMessage(player->gameObject(), "Die");
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(weapon->gameObject().shown());
}

TEST_F(FpsPlayerTest, StartAndFrameHooksRunAtTheirMoments) {
    std::vector<std::string> events;
    shooterKitHooks().playerStart = [&](FpsPlayer& p) {
        EXPECT_EQ(&p, player);
        events.push_back("start");
    };
    shooterKitHooks().playerFrame = [&](FpsPlayer&) { events.push_back("frame"); };
    world.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "frame", "frame"}));
}

}  // namespace
}  // namespace qf

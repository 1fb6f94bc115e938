// The boot screen and the loading screen: the first-run gift offered until it is collected,
// the 2 s boot wait once it has been, the indicator that turns while loading, and the 3 s
// loading wait before the level scene.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/menu_world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::MenuWorld;

// Every row boots a new world, with the marker written before the load because the boot scene goes
// by it at its start. The marker is compared with -1 itself: the row with 1 would fail if any
// non-zero value counted as collected. The two waits straddle the 2 s mark, at 1.8 s and at 1.8 +
// 0.4 = 2.2 s.
TEST(GameStart, TheGiftIsOfferedUntilTheMarkerReadsExactlyMinusOne) {
    struct Case {
        const char* reason;
        int startReward;
        bool giftOffered;
    };
    const Case cases[] = {
        {"fresh install: the marker reads 0", 0, true},
        {"an odd marker counts as not collected", 1, true},
        {"collected before: straight to loading", -1, false},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kStartReward, c.startReward);
        world.load(scenes::kBoot);
        EXPECT_EQ(world.shown("/Canvas/FirstTimeReward"), c.giftOffered) << c.reason;
        EXPECT_EQ(world.shown("/Canvas/LoadingText"), !c.giftOffered) << c.reason;
        EXPECT_EQ(world.component<GameStart>().allowLoading, !c.giftOffered) << c.reason;
        world.seconds(1.8);
        EXPECT_EQ(world.runtime.sceneIndex(), scenes::kBoot) << c.reason << ": not before 2 s";
        world.seconds(0.4);
        EXPECT_EQ(world.runtime.sceneIndex(), c.giftOffered ? scenes::kBoot : scenes::kMenu)
            << c.reason << ": the gift panel waits for the player; loading moves on after 2 s";
        EXPECT_EQ(world.store.getInt(keys::kGold), 0) << c.reason << ": nothing is paid without collecting";
    }
}

// The marker is not written here, so it reads 0 and the gift is up. With 800 gold beforehand the
// result must still be 500; adding would give 1300.
TEST(GameStart, CollectingTheGiftSetsGoldTo500AndLoadsTheMenuAtOnceAndOnlyOnce) {
    struct Case {
        const char* reason;
        int goldBefore;
    };
    const Case cases[] = {
        {"first run", 0},
        {"gold is set, not added: an odd marker hands out the gift again", 800},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kGold, c.goldBefore);
        world.load(scenes::kBoot);
        MenuWorld::call(world.component<GameStart>(), "OnCollectOneTime");
        EXPECT_EQ(world.store.getInt(keys::kGold), 500) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kStartReward), -1) << c.reason;
        EXPECT_FALSE(world.shown("/Canvas/FirstTimeReward")) << c.reason;
        EXPECT_TRUE(world.shown("/Canvas/LoadingText")) << c.reason;
        EXPECT_TRUE(world.component<GameStart>().allowLoading) << c.reason;
        // A single frame is far less than the 2 s boot wait, so reaching the menu here shows that
        // collecting skips it.
        world.frames(1);
        EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu) << c.reason << ": no wait after collecting";

        // The next start (or a mission level coming back through the boot scene) passes by.
        world.store.setInt(keys::kGold, 120);
        // The marker is now -1, so this boot takes the waiting path. Gold was set to 120 so that a
        // second payment would show either way, as 500 if set or 620 if added.
        world.load(scenes::kBoot);
        EXPECT_FALSE(world.shown("/Canvas/FirstTimeReward")) << c.reason;
        world.seconds(2.1);
        EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kGold), 120) << c.reason << ": the gift is paid once";
    }
}

// The expected angle comes from the component's own step count and not from the clock, so a step
// more or less within the second does not matter.
TEST(GameStart, TheIndicatorTurnsAboutItsBackAxisOnlyWhileLoading) {
    struct Case {
        const char* reason;
        int startReward;
        bool turns;
    };
    const Case cases[] = {
        {"loading towards the menu", -1, true},
        {"the gift panel is up: nothing loads yet", 0, false},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kStartReward, c.startReward);
        world.load(scenes::kBoot);
        world.seconds(1.0);
        const GameStart& boot = world.component<GameStart>();
        // One second is nominally 50 steps, and 45 leaves some slack. Without this bound a count
        // of 0 would make the expected angle 0, and an indicator that never turned would pass.
        EXPECT_GE(boot.count, 45) << c.reason << ": one count per physics step of 0.02 s";
        // Each step turns 160 * 0.02 = 3.2 degrees. After 50 steps that is 160 degrees, so the
        // turned x axis should read about (-0.940, -0.342, 0).
        const double degrees = c.turns ? 160.0 * 0.02 * boot.count : 0.0;
        const double a = degrees * M_PI / 180.0;
        const Vec3 right = world.runtime.find("/Canvas/Loading")->transform().localRotation * Vec3(1.0f, 0.0f, 0.0f);
        // About -z, a positive turn takes +x towards -y.
        EXPECT_NEAR(right.x, std::cos(a), 1e-3) << c.reason;
        EXPECT_NEAR(right.y, -std::sin(a), 1e-3) << c.reason;
        EXPECT_NEAR(right.z, 0.0, 1e-4) << c.reason;
    }
}

// The log capture is declared before the world, so it is there while the world is built and
// destroyed only after it. The clock is frozen before the load, and 3 s is longer than the 2 s
// wait, so staying on the boot scene shows that the wait follows the scaled time.
TEST(GameStart, AFrozenClockHoldsTheBootScreenAndSaysSo) {
    testing::LogCapture log;
    MenuWorld world;
    world.store.setInt(keys::kStartReward, -1);
    world.runtime.setTimeScale(0.0f);
    world.load(scenes::kBoot);
    world.seconds(3.0);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kBoot);
    EXPECT_TRUE(log.has(LogLevel::Warning, "the time scale is 0"));
}

// The 5 s spent hidden already exceed the 3 s wait, which proves that the wait counts from the
// showing and not from the scene load. The checks then fall at 2.8 s and 3.2 s.
TEST(LoadingController, ShowingTheLoadingScreenLoadsTheLevelSceneAfterThreeSeconds) {
    MenuWorld world;
    world.load(scenes::kMenu);
    world.seconds(5.0);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu) << "hidden, the loading screen does nothing";
    // Parent and child are both switched on, because an active child of a hidden parent is still
    // not shown.
    world.setShown("/Canvas/LoadingPanel", true);
    world.setShown("/Canvas/LoadingPanel/LoadingScript", true);
    world.seconds(2.8);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kMenu);
    world.seconds(0.4);
    EXPECT_EQ(world.runtime.sceneIndex(), scenes::kLevel);
}

}  // namespace
}  // namespace qf

// The rewarded-video rewards and the gold displays: the 200-gold reward and the doubling
// reward pay one scaled second after they are triggered and only while the main menu is
// shown; the collection panel's buttons close it with a click; the gold labels follow "gold"
// every frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/game_types.hpp"
#include "menu/rewarded_video_ads.hpp"
#include "menu/update_gold.hpp"
#include "platform/audio.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// The fixture gives this clip to the rewards component, and clicks() counts plays of the same
// name, so the two have to match.
constexpr char kClick[] = "click";

/// The main menu panel, the collection panel (hidden), the two labels, the camera with its
/// audio source, and the rewards on an object of their own that stays shown.
class RewardedVideoTest : public ::testing::Test {
protected:
    // Types are registered before any component is added. The stored gold is set to 500 before the
    // single frame, so the component's start already sees that balance. The labels are children of
    // the menu and are hidden with it, while the rewards object stands apart and keeps running its
    // waits.
    RewardedVideoTest() {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        GameObject* camera = world.runtime.createObject("Main Camera");
        camera->addComponent<AudioSource>();
        menu = world.runtime.createObject("MainMenu");
        GameObject* panel = world.runtime.createObject("CollectionPanel");
        panel->hide();
        GameObject* holder = world.runtime.createObject("Rewards");
        rewards = holder->addComponent<RewardedVideoAds>();
        rewards->mainMenu = Ref<GameObject>(menu);
        rewards->collectionPanel = Ref<GameObject>(panel);
        rewards->totalGold = Ref<Text>(world.runtime.createObject("TotalGold", menu)->addComponent<Text>());
        rewards->doubleGold = Ref<Text>(world.runtime.createObject("DoubleGold", menu)->addComponent<Text>());
        rewards->cam = Ref<GameObject>(camera);
        rewards->clickSound = kClick;
        world.store.setInt(keys::kGold, 500);
        world.frames(1);
    }

    /// Runs a bound operation by its registered name, as a button (or a finished video) would.
    void call(const std::string& operation, OpArg arg = {}) {
        // The lookup goes through the type's registered operations, so a test also fails if a name
        // is no longer bound. The assertion leaves only this helper: the failure is recorded, but
        // the calling test goes on.
        const OperationInfo* op = rewards->type().operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(*rewards, arg);
    }
    int gold() const { return world.store.getInt(keys::kGold); }
    bool panelShown() const { return rewards->collectionPanel->shown(); }
    // The count covers the whole life of the world and is not reset, so tests compare it before
    // and after a press.
    int clicks() const {
        int n = 0;
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == kClick ? 1 : 0;
        return n;
    }

    testing::TestWorld world;
    GameObject* menu = nullptr;
    RewardedVideoAds* rewards = nullptr;
};

// In the first row 500 gold becomes 700, the panel opens and the doubling amount stays 50. In the
// third row the payment is the amount itself, so 500 becomes 550, the amount grows from 50 to 100
// and the panel stays closed.
TEST_F(RewardedVideoTest, RewardsPayOnlyWhileTheMainMenuIsShown) {
    struct Case {
        const char* reason;
        const char* routine;
        bool menuShown;
        int goldAfter;
        bool panel;
        int rewardedAfter;
    };
    const Case cases[] = {
        {"the video reward with the main menu shown", "waitReward", true, 700, true, 50},
        {"the video reward with the main menu hidden (level selection open)", "waitReward", false, 500, false, 50},
        {"double gold with the main menu shown pays and doubles", "waitReward1", true, 550, false, 100},
        {"double gold with the main menu hidden: nothing, and no doubling", "waitReward1", false, 500, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // All four rows share one world, so everything a reward can change is put back first. The
        // dash in the label tells a label that was left alone from one rewritten with an unchanged
        // 500.
        world.store.setInt(keys::kGold, 500);
        rewards->rewardedGold = 50;
        rewards->collectionPanel->hide();
        rewards->totalGold->text = "-";
        menu->setActive(c.menuShown);
        call(c.routine);
        // A little more than the one-second wait, so the payment is surely due whatever the frame
        // step.
        world.seconds(1.2);
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(rewards->rewardedGold, c.rewardedAfter);
        EXPECT_EQ(rewards->totalGold->text, c.menuShown ? std::to_string(c.goldAfter) : "-");
    }
}

// The menu is shown for the first 0.5 seconds and hidden for the second that follows. The payment
// falls due at 1.0, when the menu is already hidden, so a check made at the trigger would wrongly
// pay.
TEST_F(RewardedVideoTest, TheMainMenuCountsWhenThePaymentIsDueNotWhenTheVideoEnds) {
    call("waitReward");
    world.seconds(0.5);
    menu->hide();  // the player opened the level selection meanwhile
    world.seconds(1.0);
    EXPECT_EQ(gold(), 500);
    EXPECT_FALSE(panelShown());
}

TEST_F(RewardedVideoTest, APaymentWaitsOneScaledSecond) {
    call("waitReward");
    world.seconds(0.9);
    EXPECT_EQ(gold(), 500) << "not before one second";
    // At 0.9 seconds about 0.1 is left to wait. The frozen second must add nothing to that, and
    // the last 0.2 seconds complete the wait at about 1.1 scaled seconds. A wait on real time
    // would already have paid during the freeze.
    world.runtime.setTimeScale(0.0f);
    world.seconds(1.0);
    EXPECT_EQ(gold(), 500) << "scaled time stands still at time scale 0";
    world.runtime.setTimeScale(1.0f);
    world.seconds(0.2);
    EXPECT_EQ(gold(), 700);
}

TEST_F(RewardedVideoTest, DoubleGoldPaysItsAmountAndDoublesItEachTime) {
    struct Case {
        const char* reason;
        int start;
        int payments[3];
        const char* shownAfter;
    };
    const Case cases[] = {
        {"from the scene value 50", 50, {50, 100, 200}, "400"},
        {"from 0 it pays 0 every time", 0, {0, 0, 0}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        rewards->rewardedGold = c.start;
        // Each payment finishes before the next is triggered, so every call sees the doubled
        // amount. From 50 the payments are 50, 100 and 200, which leaves 400 on the label; zero
        // doubled stays zero.
        for (int paid : c.payments) {
            // The balance carries over from payment to payment and from row to row, so only the
            // difference is checked.
            const int before = gold();
            call("waitReward1");
            world.seconds(1.1);
            EXPECT_EQ(gold() - before, paid);
        }
        EXPECT_EQ(rewards->doubleGold->text, c.shownAfter);
    }
}

// 26 payments from 50 used to drive the balance to -939524146, saved as such.
TEST_F(RewardedVideoTest, ManyDoubleGoldPaymentsStopAtTheMaximumInsteadOfWrapping) {
    // After 25 payments the balance is 1,677,722,050 and the amount is 50 << 25, or 1,677,721,600.
    // Payment 26 would pass the 32-bit maximum, so the balance stops there, and the amount stays
    // put because its double would be 3,355,443,200. The remaining payments of the 40 check that
    // both limits hold.
    rewards->rewardedGold = 50;
    for (int i = 0; i < 40; ++i) {
        call("waitReward1");
        world.seconds(1.1);
        // Stops at the first balance that is not positive and names the payment that caused it.
        ASSERT_GT(gold(), 0) << "payment " << i + 1;
    }
    EXPECT_EQ(gold(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(rewards->rewardedGold, 50 << 25) << "the last amount whose double would pass the maximum";
    EXPECT_EQ(rewards->doubleGold->text, std::to_string(50 << 25));
}

TEST_F(RewardedVideoTest, TheCollectionButtonsCloseThePanelWithAClick) {
    struct Case {
        const char* operation;
        bool panelAfter;
    };
    const Case cases[] = {
        {"OnCollection", false},
        {"OnCrossRewarded", false},
        {"ViewDoubleGoldVideoAd", true},  // no video to show: only the click
    };
    for (const Case& c : cases) {
        // The panel is opened again for each row, because the earlier rows close it.
        rewards->collectionPanel->show();
        const int before = clicks();
        call(c.operation);
        EXPECT_EQ(clicks() - before, 1) << c.operation;
        EXPECT_EQ(panelShown(), c.panelAfter) << c.operation;
    }
    const int before = clicks();
    call("ShowAD", std::string("rewardedVideo"));
    // Two seconds is longer than the one-second wait of a reward, so a payment scheduled by the
    // call would show up in the gold.
    world.seconds(2.0);
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(gold(), 500) << "there is no video source: nothing is paid";
}

TEST_F(RewardedVideoTest, TheGoldLabelsFollowTheStoredGoldEveryFrame) {
    GameObject* holder = world.runtime.createObject("GoldDisplays");
    auto* displays = holder->addComponent<UpdateGold>();
    Text* labels[] = {world.runtime.createObject("Main", holder)->addComponent<Text>(),
                      world.runtime.createObject("Level", holder)->addComponent<Text>(),
                      world.runtime.createObject("Weapon", holder)->addComponent<Text>()};
    displays->mainGold = Ref<Text>(labels[0]);
    displays->levelGold = Ref<Text>(labels[1]);
    displays->weaponGold = Ref<Text>(labels[2]);
    world.frames(1);
    for (Text* label : labels) EXPECT_EQ(label->text, "500");

    call("waitReward");
    world.seconds(1.1);
    for (Text* label : labels) EXPECT_EQ(label->text, "700") << "a reward shows in the same frame";
    EXPECT_EQ(displays->gold, 700);

    world.store.setInt(keys::kGold, 42);
    // No frame runs between the store write and the checks, so only this direct call can have
    // changed the labels.
    displays->UpdatingGold();
    for (Text* label : labels) EXPECT_EQ(label->text, "42") << "on request";
}

}  // namespace
}  // namespace qf

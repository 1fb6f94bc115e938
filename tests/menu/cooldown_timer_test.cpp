// The cooldown timers' hold on their offer: the button works only while the flag allows it,
// and the countdown text shows only while the timer counts. The counting itself, with its
// texts, is video_offer_cooldowns.scenario.
#include <gtest/gtest.h>

#include "menu/cooldown_timer.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

TEST(CooldownTimer, TheOfferWaitsForItsFlag) {
    registerPlatformTypes(TypeRegistry::global());
    registerGameTypes(TypeRegistry::global());
    testing::TestWorld world;
    GameObject* offer = world.runtime.createObject("Offer");
    auto* button = offer->addComponent<Button>();
    GameObject* countdown = world.runtime.createObject("Countdown", offer);
    auto* timer = world.runtime.createObject("Timer")->addComponent<StaticTime>();
    timer->Statictext = Ref<Text>(countdown->addComponent<Text>());
    timer->offerButton = Ref<Button>(button);
    world.frames(1);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(countdown->activeSelf()) << "no countdown while idle";

    world.store.setInt(keys::kStaticAllow, 0);  // a reward was paid
    world.frames(1);
    EXPECT_FALSE(button->interactable) << "the offer cools down";
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(countdown->activeSelf());
    world.seconds(120.2);
    EXPECT_EQ(world.store.getInt(keys::kStaticAllow), 1);
    EXPECT_TRUE(button->interactable) << "and comes back when the count ends";
    EXPECT_FALSE(countdown->activeSelf());
}

}  // namespace
}  // namespace qf

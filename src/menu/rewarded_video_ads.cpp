/*
 * Pays the two video rewards into the stored gold and updates the labels that show it. Both
 * routines follow the same path: wait, check the main menu, add the gold, write the offer's flag
 * to 0, then refresh the screen. The settings store holds the balance, and rewardedGold carries
 * the double-gold amount from one payment to the next. The buttons pay nothing, because the gold
 * has moved before the collection panel opens.
 */
#include "menu/rewarded_video_ads.hpp"

#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {

Routine RewardedVideoAds::waitReward() {
    co_await waitSeconds(kRewardDelay);
    // Tested after the wait, so leaving the menu during that second forfeits the reward. The
    // offer's flag stays untouched too, so no cooldown starts.
    if (!mainMenuShown()) co_return;  // away from the main menu nothing is paid
    SettingsStore& store = world().store();
    currency::add(store, keys::kGold, kVideoReward);
    store.setInt(keys::kVideoAllow, 0);  // the free-gold offer cools down (VideoTime)
    // Read back from the store after the addition, so the label shows the whole balance and not
    // just the 200 paid.
    if (Text* text = totalGold.get()) text->text = std::to_string(store.getInt(keys::kGold));
    if (GameObject* panel = collectionPanel.get()) panel->show();
}

Routine RewardedVideoAds::waitReward1() {
    co_await waitSeconds(kRewardDelay);
    if (!mainMenuShown()) co_return;  // nothing paid, and the amount does not grow
    SettingsStore& store = world().store();
    currency::add(store, keys::kGold, rewardedGold);
    // Doubled after the payment and before the label is written: with 50 it pays 50, keeps 100 and
    // shows 100 as the next amount.
    rewardedGold = currency::doubled(rewardedGold);
    store.setInt(keys::kStaticAllow, 0);  // the double-gold offer cools down (StaticTime)
    if (Text* text = doubleGold.get()) text->text = std::to_string(rewardedGold);
    if (Text* text = totalGold.get()) text->text = std::to_string(store.getInt(keys::kGold));
}

void RewardedVideoAds::OnCollection() {
    playClick();
    if (GameObject* panel = collectionPanel.get()) panel->hide();
}

void RewardedVideoAds::OnCrossRewarded() {
    playClick();
    if (GameObject* panel = collectionPanel.get()) panel->hide();
}

void RewardedVideoAds::ViewDoubleGoldVideoAd() { playClick(); }

void RewardedVideoAds::ShowAD(const std::string& /*zone*/) {}

bool RewardedVideoAds::mainMenuShown() const {
    const GameObject* menu = mainMenu.get();
    return menu != nullptr && menu->shown();
}

void RewardedVideoAds::playClick() const {
    GameObject* source = cam.get();
    // An unset camera is passed over silently; one without an audio source is logged below.
    if (source == nullptr) return;
    if (auto* audio = source->getComponent<AudioSource>()) {
        audio->playOneShot(clickSound);
    } else {
        log::warning("RewardedVideoAds at {}: {} has no audio source for the click", gameObject().path(),
                     source->path());
    }
}

void RewardedVideoAds::reflect(TypeBuilder<RewardedVideoAds>& t) {
    using R = RewardedVideoAds;
    t.field("mainMenu", &R::mainMenu).field("collectionPanel", &R::collectionPanel);
    t.field("totalGold", &R::totalGold).field("doubleGold", &R::doubleGold);
    t.field("cam", &R::cam).field("clickSound", &R::clickSound).field("rewardedGold", &R::rewardedGold);
    t.routine("waitReward", &R::waitReward).routine("waitReward1", &R::waitReward1);
    t.op("OnCollection", &R::OnCollection).op("OnCrossRewarded", &R::OnCrossRewarded);
    t.op("ViewDoubleGoldVideoAd", &R::ViewDoubleGoldVideoAd).op("ShowAD", &R::ShowAD);
}

}  // namespace qf

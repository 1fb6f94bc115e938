#pragma once
// The rewards for watching a video advertisement: a fixed 200 gold announced by a collection
// panel, and a double-gold reward whose amount doubles after each payment. A reward is paid
// one second (scaled) after it is triggered, and only while the main menu panel is shown.
//
// There is no video source: the advertising hooks do nothing and no video ever plays, so
// nothing in the game starts the two rewards by itself. They are bound operations: whatever
// reports a finished video (a scene binding, `call RewardedVideoAds.waitReward` in a scenario)
// starts the routine, and the routine then pays exactly as for a finished video. A payment
// starts its offer's cooldown: the free gold writes "VideoAllow" 0, the double gold
// "StaticAllow" 0 (VideoTime and StaticTime count down and allow the offer again).
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class RewardedVideoAds : public Component {
public:
    /// Gold paid by the fixed video reward.
    static constexpr int kVideoReward = 200;
    /// Scaled seconds from the trigger to the payment.
    static constexpr double kRewardDelay = 1.0;

    // Scene references; an empty one is skipped.
    Ref<GameObject> mainMenu;         ///< rewards are paid only while this panel is shown
    Ref<GameObject> collectionPanel;  ///< tells the player the 200 gold have arrived
    Ref<Text> totalGold;              ///< the gold balance
    Ref<Text> doubleGold;             ///< the amount the next double-gold reward pays
    Ref<GameObject> cam;              ///< the object whose audio source plays `clickSound`
    std::string clickSound;           ///< clip played once per button press

    int rewardedGold = 0;  ///< gold the next double-gold reward pays (scene value; doubles per payment)

    /// The fixed reward: 1 s later, while the main menu is shown, "gold" += 200 and the panel shows.
    Routine waitReward();
    /// The double-gold reward: 1 s later, while the main menu is shown, pays rewardedGold and doubles it.
    Routine waitReward1();
    /// Click; hides the collection panel.
    void OnCollection();
    /// Click; hides the collection panel (its close cross).
    void OnCrossRewarded();
    /// Click only: there is no video to show.
    void ViewDoubleGoldVideoAd();
    /// Nothing: there is no video source.
    void ShowAD(const std::string& zone);

    static void reflect(TypeBuilder<RewardedVideoAds>& t);

private:
    bool mainMenuShown() const;
    void playClick() const;
};

}  // namespace qf

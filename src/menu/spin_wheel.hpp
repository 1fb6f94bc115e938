#pragma once
// The spin wheel: a wheel of prize segments that turns for 2 s along one of its easing
// curves and stops with the won segment under the pointer. The free spin is there at once on
// the first visit, then again once 12 hours have passed since the last one; a paid spin
// costs 10 gold at any time and locks for 5 s. The reward panel shows the prize icon; its
// collect button pays the prize (energy, gold, cash or grenades) once per spin.
//
// The component sits on the wheel object itself: turning the wheel is setting that object's
// rotation about z, segment i lies under the pointer at i x anglePerItem degrees.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/curve.hpp"
#include "platform/reflect.hpp"
#include "platform/routine.hpp"
#include "platform/ui.hpp"

namespace qf {

class SpinWheel : public Component {
public:
    static constexpr int kPaidSpinPrice = 10;          ///< gold
    static constexpr double kPaidSpinLock = 5.0;       ///< scaled seconds
    static constexpr long long kFreeSpinInterval = 12 * 3600;  ///< seconds of the wall clock
    static constexpr double kCloseDelay = 1.0;         ///< scaled seconds from collect to closing

    // Scene data.
    std::vector<int> prize;                       ///< prize code per segment, in segment order (at least 1)
    std::vector<AnimationCurve> animationCurves;  ///< progress 0..1 to a fraction of the turn (at least 1)
    Ref<GameObject> gold, cash, energy, gernade;  ///< the prize icons on the reward panel
    Ref<GameObject> rewardPanel;                  ///< its collect button calls OnCollect
    Ref<GameObject> goldPanel, cashPanel, energyPanel;  ///< offers of more gold, cash, energy
    Ref<Text> cashCount, goldCount, energyCount;  ///< balances
    Ref<Text> time;                               ///< the free-spin countdown
    Ref<GameObject> particles;                    ///< the celebration effect
    std::string clickSound, bonusSound;           ///< clips played on the camera's audio source

    // Work fields.
    Ref<GameObject> cam;     ///< the object tagged "MainCamera", found at start
    bool spinning = false;   ///< true while the wheel turns
    float anglePerItem = 0;  ///< 360 div the number of segments, in whole degrees
    int randomTime = 0;      ///< extra full turns of a spin (always 1)
    int itemNumber = 0;      ///< segment won by the last spin, from 0
    int goldSpin = 0;        ///< 1 while the paid spin is locked
    bool collected = true;   ///< the prize of the last finished spin was paid (nothing to pay before one)

    /// Finds the camera, shows the balances, grants the first free spin ("roze").
    void start() override;
    /// Balances; the free spin becomes due 12 hours after the last; the countdown text.
    void update() override;

    /// The free spin: click, icons hidden; turns the wheel if "spin" reads 1 and it is idle.
    void Spin();
    /// The paid spin: 10 gold (or the gold offer when short), then a 5 s lock.
    void OnGoldSpin();
    /// Pays the won prize (once per spin), shows the celebration, closes the panel 1 s later.
    void OnCollect();
    /// Click; the energy, gold or cash offer.
    void OnEnergy();
    void OnGold();
    void OnCash();

    /// Turns the wheel from where it stands to `maxAngle` degrees in `time` scaled seconds
    /// along a randomly chosen curve, then opens the reward panel on the won prize.
    Routine SpinTheWheel(float time, float maxAngle);
    /// The paid spin's lock: 5 s, then goldSpin := 0.
    Routine spinnerWaiter();
    /// 1 s after collecting: the celebration and the reward panel close.
    Routine waitParticles();

    static void reflect(TypeBuilder<SpinWheel>& t);

private:
    void chooseResult(float& duration, float& target);
    /// The prize code of the won segment (0, which pays nothing, when there is none).
    int wonCode() const;
    void showBalances();
    void hidePrizeIcons();
    void play(const std::string& clip) const;
    float wheelAngle() const;
    void setWheelAngle(float degrees);
};

}  // namespace qf

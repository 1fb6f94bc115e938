#pragma once
// The demonstration panel of healing buttons: total health, one part, all parts, and the
// way back to the hub scene "MainMenu".
#include "damage/healing.hpp"

namespace qf {

class MenuHealing : public Component {
public:
    static constexpr float kTotalHeal = 300.0f;  ///< hit points per press
    static constexpr float kLimbHeal = 50.0f;
    static constexpr float kAllLimbsHeal = 100.0f;

    Ref<GameObject> target;         ///< receives the heals (scene data)
    Ref<HealingEvents> healing;     ///< the one on the panel's own object, looked up at start

    /// Frees the pointer (visible, unlocked) and looks up `healing`.
    void start() override;
    void AddTotalHealth();
    /// `limbID` is the healing id the button's scene data gives.
    void AddtoLimbHealth(int limbID);
    void AddtoAllLimbs();
    /// Loads the scene named "MainMenu".
    void MainMenu();
    static void reflect(TypeBuilder<MenuHealing>& t);
};

}  // namespace qf

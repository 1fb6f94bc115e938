#pragma once
// Healing: the sender that delivers heals to a target object, and the handler on a character
// that applies them. Heals raise healths up to their maxima only; they never undo a cut, show
// a hidden part or bring back a death.
#include "damage/character_setup.hpp"
#include "damage/limb_events.hpp"

namespace qf {

/// Delivers heals to the IHealingEventHandler components of a target object.
class HealingEvents : public Component {
public:
    void HealTotal(float amount, GameObject* target);
    void HealAllLimbs(float amount, GameObject* target);
    /// `limbID` is a healing id (0..12), see HealingStarterScript.
    void HealSpecificLimb(float amount, int limbID, GameObject* target);
    static void reflect(TypeBuilder<HealingEvents>&) {}
};

/// Applies heals to the CharacterSetup on its own object. Healing ids number the thirteen
/// part healths without gaps: 0..8 as the limb ids, 9..12 the extras (limb ids 11..14).
class HealingStarterScript : public Component, public IHealingEventHandler {
public:
    Ref<CharacterSetup> setup;  ///< the one on its own object, looked up at start

    void start() override;
    void AddHealth(float amount) override;
    void AddLimbHealth(float amount) override;
    void AddLimbHealthSelective(float amount, int limbID) override;
    static void reflect(TypeBuilder<HealingStarterScript>& t);

private:
    CharacterSetup* character();
};

}  // namespace qf

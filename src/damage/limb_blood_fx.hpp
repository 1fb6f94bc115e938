#pragma once
// The blood at the cuts of a living character: when a part is severed, the blood object at
// its stump shows, and on an arm only the cut nearest the body keeps bleeding.
#include "damage/limb_events.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LimbBloodFX : public Component, public ILimbEventHandler {
public:
    /// Hidden effect objects at the cut surfaces of the body (scene data).
    Ref<GameObject> headBlood, rightHandBlood, leftHandBlood, rightLegBlood, leftLegBlood, rightUpperBlood,
        leftUpperBlood, rightForArmBlood, leftForArmBlood, upperBodyBlood, extra1Blood, extra2Blood, extra3Blood,
        extra4Blood;

    /// Shows the blood of `removedLimb`'s tag (and hides the stumps further out on its arm).
    void OnLimbDeath(int limbID, GameObject* spawnedLimb, GameObject* removedLimb, Vec3 attackerPosition,
                     Vec3 attackerDirection) override;
    void OnDeath(GameObject&) override {}
    static void reflect(TypeBuilder<LimbBloodFX>& t);
};

}  // namespace qf

// LimbBloodFX: the cut table.
#include "damage/limb_blood_fx.hpp"

#include <string_view>


namespace qf {

namespace {
using L = LimbBloodFX;
using Blood = Ref<GameObject> L::*;

/// The tag of the hit object that caused a cut: the blood it shows, then the stumps further
/// out on the same arm that stop bleeding. "LowerBody" and "Critical" have no row.
struct CutRow {
    std::string_view tag;
    Blood show;
    Blood hide1, hide2;  ///< nullptr: none
    const char* name;    ///< the shown field's scene-data name
};

constexpr CutRow kCuts[] = {
    {"Head", &L::headBlood, nullptr, nullptr, "headBlood"},
    {"RightHand", &L::rightHandBlood, nullptr, nullptr, "rightHandBlood"},
    {"LeftHand", &L::leftHandBlood, nullptr, nullptr, "leftHandBlood"},
    {"RightLeg", &L::rightLegBlood, nullptr, nullptr, "rightLegBlood"},
    {"LeftLeg", &L::leftLegBlood, nullptr, nullptr, "leftLegBlood"},
    {"RightUpper", &L::rightUpperBlood, &L::rightForArmBlood, &L::rightHandBlood, "rightUpperBlood"},
    {"LeftUpper", &L::leftUpperBlood, &L::leftForArmBlood, &L::leftHandBlood, "leftUpperBlood"},
    {"RightForeArm", &L::rightForArmBlood, &L::rightHandBlood, nullptr, "rightForArmBlood"},
    {"LeftForeArm", &L::leftForArmBlood, &L::leftHandBlood, nullptr, "leftForArmBlood"},
    {"UpperBody", &L::upperBodyBlood, nullptr, nullptr, "upperBodyBlood"},
    {"Extra1", &L::extra1Blood, nullptr, nullptr, "extra1Blood"},
    {"Extra2", &L::extra2Blood, nullptr, nullptr, "extra2Blood"},
    {"Extra3", &L::extra3Blood, nullptr, nullptr, "extra3Blood"},
    {"Extra4", &L::extra4Blood, nullptr, nullptr, "extra4Blood"},
};
}  // namespace

void LimbBloodFX::OnLimbDeath(int, GameObject*, GameObject* removedLimb, Vec3, Vec3) {
    if (removedLimb == nullptr) return;
    for (const CutRow& row : kCuts) {
        if (row.tag != removedLimb->tag()) continue;
        GameObject* shown = (this->*row.show).get();
        if (shown == nullptr) return;  // a row without its blood object changes nothing
        shown->show();
        for (Blood stump : {row.hide1, row.hide2}) {
            if (stump == nullptr) continue;
            if (GameObject* o = (this->*stump).get()) o->hide();
        }
        return;
    }
}

void LimbBloodFX::reflect(TypeBuilder<LimbBloodFX>& t) {
    for (const CutRow& row : kCuts) t.field(row.name, row.show);
}

}  // namespace qf

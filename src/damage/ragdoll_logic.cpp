// RagdollLogic: the group table, closing and opening groups, dressing and removal.
#include "damage/ragdoll_logic.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
// Dresses a spawned copy to match what its character has lost, then removes it if the character's
// destroyRagdolls is set. A fresh copy is dressed once in start, a pooled one at each onEnable,
// and usePooling makes the other method return at once. Both walk the same group table and read
// the severed flags through `parent`, which must be set by then. Closing a group hides its
// objects, may show its blood and turns its shapes off; opening does the reverse, which only
// reused copies need.
constexpr double kRemovalDelay = 0.01;    // seconds after the stay time
constexpr float kDefaultStayTime = 15.0f;  // seconds, when the parent is gone

/// When a cut group's blood shows: only the cut nearest the body bleeds on each arm.
enum class BloodRule { Always, RightHand, LeftHand, RightForeArm, LeftForeArm };
/// Which rules a group follows: an upper-body copy keeps the shapes of Part and Extra
/// groups on and skips its own group; pooled dressing never re-opens LowerBody or Extra.
enum class Kind { Part, UpperBody, LowerBody, Extra };

// Looks at the cuts nearer the body on the same arm. With right hand and right forearm lost, the
// hand rule fails on rightForArmOff while the forearm rule holds, so only the forearm stump
// bleeds; losing the upper arm too silences both.
bool bloodRuleHolds(BloodRule rule, const CharacterSetup& c) {
    switch (rule) {
        case BloodRule::Always: return true;
        case BloodRule::RightHand: return !c.rightForArmOff && !c.rightUpperOff;
        case BloodRule::LeftHand: return !c.leftForArmOff && !c.leftUpperOff;
        case BloodRule::RightForeArm: return !c.rightUpperOff;
        case BloodRule::LeftForeArm: return !c.leftUpperOff;
    }
    // No listed rule gets here; it gives the function a result on every path.
    return true;
}
}  // namespace

// Member pointers let one piece of code serve every group. `objects` and `cut` are set in each row
// and used without a check, while `colliders` and `blood` must be tested first.
struct RagdollLogic::Group {
    Objects RagdollLogic::*objects;
    Colliders RagdollLogic::*colliders;  ///< nullptr: the hands have none
    Ref<GameObject> RagdollLogic::*blood;  ///< nullptr: the lower body has none
    // The character's severed flag, only read here.
    bool CharacterSetup::*cut;
    BloodRule rule;
    Kind kind;
    const char* objectsName;
    const char* collidersName;
    const char* bloodName;
};

namespace {
using R = RagdollLogic;
using C = CharacterSetup;
using Group = R::Group;

// In the order the groups are handled.
constexpr Group kGroups[] = {
    {&R::head, &R::headColliders, &R::headBlood, &C::headOff, BloodRule::Always, Kind::Part,
     "head", "headColliders", "headBlood"},
    {&R::rightHand, nullptr, &R::rightHandBlood, &C::rightHandOff, BloodRule::RightHand, Kind::Part,
     "rightHand", nullptr, "rightHandBlood"},
    {&R::leftHand, nullptr, &R::leftHandBlood, &C::leftHandOff, BloodRule::LeftHand, Kind::Part,
     "leftHand", nullptr, "leftHandBlood"},
    {&R::rightLeg, &R::rightLegColliders, &R::rightLegBlood, &C::rightLegOff, BloodRule::Always, Kind::Part,
     "rightLeg", "rightLegColliders", "rightLegBlood"},
    {&R::leftLeg, &R::leftLegColliders, &R::leftLegBlood, &C::leftLegOff, BloodRule::Always, Kind::Part,
     "leftLeg", "leftLegColliders", "leftLegBlood"},
    {&R::rightUpperArm, &R::rightUpperArmColliders, &R::rightUpperBlood, &C::rightUpperOff, BloodRule::Always, Kind::Part,
     "rightUpperArm", "rightUpperArmColliders", "rightUpperBlood"},
    {&R::leftUpperArm, &R::leftUpperArmColliders, &R::leftUpperBlood, &C::leftUpperOff, BloodRule::Always, Kind::Part,
     "leftUpperArm", "leftUpperArmColliders", "leftUpperBlood"},
    {&R::rightForArm, &R::rightForArmColliders, &R::rightForArmBlood, &C::rightForArmOff, BloodRule::RightForeArm, Kind::Part,
     "rightForArm", "rightForArmColliders", "rightForArmBlood"},
    {&R::leftForArm, &R::leftForArmColliders, &R::leftForArmBlood, &C::leftForArmOff, BloodRule::LeftForeArm, Kind::Part,
     "leftForArm", "leftForArmColliders", "leftForArmBlood"},
    {&R::upperBody, &R::upperBodyColliders, &R::upperBodyBlood, &C::upperBodyOff, BloodRule::Always, Kind::UpperBody,
     "upperBody", "upperBodyColliders", "upperBodyBlood"},
    {&R::lowerBody, &R::lowerBodyColliders, nullptr, &C::lowerBodyOff, BloodRule::Always, Kind::LowerBody,
     "lowerBody", "lowerBodyColliders", nullptr},
    {&R::extra1, &R::extra1Colliders, &R::extra1Blood, &C::extra1Off, BloodRule::Always, Kind::Extra,
     "extra1", "extra1Colliders", "extra1Blood"},
    {&R::extra2, &R::extra2Colliders, &R::extra2Blood, &C::extra2Off, BloodRule::Always, Kind::Extra,
     "extra2", "extra2Colliders", "extra2Blood"},
    {&R::extra3, &R::extra3Colliders, &R::extra3Blood, &C::extra3Off, BloodRule::Always, Kind::Extra,
     "extra3", "extra3Colliders", "extra3Blood"},
    {&R::extra4, &R::extra4Colliders, &R::extra4Blood, &C::extra4Off, BloodRule::Always, Kind::Extra,
     "extra4", "extra4Colliders", "extra4Blood"},
};
}  // namespace

// On an upper-body copy the callers skip its own group and this method skips Part and Extra, so
// only the lower body's shapes are switched there.
void RagdollLogic::switchColliders(const Group& group, bool on) {
    if (group.colliders == nullptr) return;
    // An upper-body copy is still held together by the shapes of the parts it lost.
    if (isUpperBody && (group.kind == Kind::Part || group.kind == Kind::Extra)) return;
    for (const Ref<Collider>& c : this->*group.colliders) {
        if (c) c->setEnabled(on);
    }
}

void RagdollLogic::close(const Group& group, const CharacterSetup& character) {
    const Objects& objects = this->*group.objects;
    // Leaves before blood and shapes are touched, so a group with shapes but no objects keeps them
    // as they were.
    if (objects.empty()) return;  // a group the copy does not have
    GameObject* blood = group.blood != nullptr ? (this->*group.blood).get() : nullptr;
    const bool bleeds = blood != nullptr && bloodRuleHolds(group.rule, character);
    const bool upper = group.kind == Kind::UpperBody;
    if (bleeds && upper) blood->show();  // once, before its objects go
    for (const Ref<GameObject>& o : objects) {
        if (o) o->hide();
    }
    // Shown after the hiding, so a blood object that is also listed among the group's objects ends
    // up visible.
    if (bleeds && !upper) blood->show();
    switchColliders(group, false);
}

// Undoes an earlier close on a reused copy. Unlike close it has no early return, so a group
// without objects still gets its blood hidden and its shapes turned on.
void RagdollLogic::open(const Group& group) {
    for (const Ref<GameObject>& o : this->*group.objects) {
        if (o) o->show();
    }
    if (group.blood != nullptr) {
        if (GameObject* blood = (this->*group.blood).get()) blood->hide();
    }
    switchColliders(group, true);
}

void RagdollLogic::start() {
    if (usePooling) return;
    const CharacterSetup* character = parent.get();
    if (character == nullptr) {
        log::warning("{}: RagdollLogic: no parent character; the copy is not dressed", gameObject().path());
        return;
    }
    // Started before the solo mesh check, because a severed hand has nothing to dress but must
    // still be removed.
    if (character->destroyRagdolls) startRoutine(DestroyRagdolls());
    if (isSoloMesh) return;
    for (const Group& group : kGroups) {
        if (isUpperBody && group.kind == Kind::UpperBody) continue;
        // Intact groups are left alone: a fresh copy has no earlier use to undo.
        if (character->*group.cut) close(group, *character);
    }
}

void RagdollLogic::onEnable() {
    if (!usePooling) return;  // a fresh copy is enabled before its parent is set
    const CharacterSetup* character = parent.get();
    if (character == nullptr) {
        log::warning("{}: RagdollLogic: a pooled copy needs its parent in scene data", gameObject().path());
        return;
    }
    // A solo mesh passes through this loop as well, but only its Extra groups are handled.
    for (const Group& group : kGroups) {
        if (isUpperBody && group.kind == Kind::UpperBody) continue;
        const bool cut = character->*group.cut;
        if (group.kind == Kind::Extra) {
            if (cut) close(group, *character);  // solo meshes too; intact extras stay as they are
        } else if (!isSoloMesh) {
            // The character may have lost other parts at the last use, so an intact group is
            // opened again instead of being left hidden.
            if (cut) close(group, *character);
            else if (group.kind != Kind::LowerBody) open(group);
        }
    }
    if (character->destroyRagdolls) startRoutine(DestroyRagdolls());
}

Routine RagdollLogic::DestroyRagdolls() {
    const CharacterSetup* character = parent.get();
    // The stay time is read before the wait and the character is not touched after it, so it may
    // be gone by then. Without a parent the copy is destroyed about 15.01 seconds after the start,
    // the removal delay included.
    co_await waitSeconds(character != nullptr ? character->bodyStayTime : kDefaultStayTime);
    world().destroy(gameObject(), kRemovalDelay);
}

void RagdollLogic::reflect(TypeBuilder<RagdollLogic>& t) {
    t.field("parent", &R::parent).field("usePooling", &R::usePooling).field("isUpperBody", &R::isUpperBody)
        .field("isSoloMesh", &R::isSoloMesh);
    // Field names come from the group table, so a new row is reflected without a change here. The
    // next loops leave out the hands' shapes and the lower body's blood, which have neither field
    // nor name.
    for (const Group& group : kGroups) t.field(group.objectsName, group.objects);
    for (const Group& group : kGroups) {
        if (group.colliders != nullptr) t.field(group.collidersName, group.colliders);
    }
    for (const Group& group : kGroups) {
        if (group.blood != nullptr) t.field(group.bloodName, group.blood);
    }
}

}  // namespace qf

#pragma once
// The component on every copy a character spawns in place of living parts: the ragdoll made
// at death, the loose copy of a severed part, the pieces of an explosion. It makes the copy
// look like what is left of its character (the groups the character lost hidden, blood at
// each cut, their collision shapes off) and removes the copy after the character's
// bodyStayTime. The group table (ragdoll_logic.cpp) lists the groups in the order handled.
#include <vector>

#include "damage/character_setup.hpp"

namespace qf {

class RagdollLogic : public Component {
public:
    using Objects = std::vector<Ref<GameObject>>;
    using Colliders = std::vector<Ref<Collider>>;

    Ref<CharacterSetup> parent;  ///< the character; set right after the copy is made (pooled: scene data)
    bool usePooling = false;     ///< a pooled copy, reused by disabling and enabling it
    bool isUpperBody = false;    ///< a severed upper body: its own group stays, the others' shapes stay on
    bool isSoloMesh = false;     ///< no part groups to hide (a severed hand)

    Objects head, rightHand, leftHand, rightLeg, leftLeg, rightUpperArm, leftUpperArm, rightForArm, leftForArm,
        upperBody, lowerBody, extra1, extra2, extra3, extra4;
    Colliders headColliders, rightLegColliders, leftLegColliders, rightUpperArmColliders, leftUpperArmColliders,
        rightForArmColliders, leftForArmColliders, upperBodyColliders, lowerBodyColliders, extra1Colliders,
        extra2Colliders, extra3Colliders, extra4Colliders;
    /// Hidden effect objects at each group's cut; showing one starts its effect.
    Ref<GameObject> headBlood, rightHandBlood, leftHandBlood, rightLegBlood, leftLegBlood, rightUpperBlood,
        leftUpperBlood, rightForArmBlood, leftForArmBlood, upperBodyBlood, extra1Blood, extra2Blood, extra3Blood,
        extra4Blood;

    /// The removal routine: after the parent's bodyStayTime (15 s without a parent) the copy goes.
    Routine DestroyRagdolls();

    /// Dresses a pooled copy each time it is enabled.
    void onEnable() override;
    /// Dresses a fresh copy (its parent is set by then).
    void start() override;
    static void reflect(TypeBuilder<RagdollLogic>& t);

    /// One row of the group table.
    struct Group;

private:
    void close(const Group& group, const CharacterSetup& character);
    void open(const Group& group);
    void switchColliders(const Group& group, bool on);
};

}  // namespace qf

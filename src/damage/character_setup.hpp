#pragma once
// The per-character component of the dismemberment system: one total health and thirteen
// part healths, hits on tagged body-part objects turned into damage by per-part
// multipliers, severing of parts whose health runs out (hidden on the character, their
// collision shapes off, a loose copy spawned), events to handler components, and death: a
// ragdoll copy in the character's place (or its own part bodies set free) and removal of
// the character after a delay. The limb table (limb_table.hpp) ties tags, fields and ids.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Limb ids of the damage model (the hit object's tag selects one through the limb table).
namespace limb_ids {
inline constexpr int kHead = 0, kRightHand = 1, kLeftHand = 2, kRightLeg = 3, kLeftLeg = 4;
inline constexpr int kRightUpper = 5, kLeftUpper = 6, kRightForeArm = 7, kLeftForeArm = 8;
inline constexpr int kUpperBody = 9, kLowerBody = 10, kExtra1 = 11, kExtra4 = 14, kCritical = 15;
inline constexpr int kNone = 20;  ///< a tag outside the table, or none
}  // namespace limb_ids

class CharacterSetup : public Component {
public:
    using Objects = std::vector<Ref<GameObject>>;
    using Colliders = std::vector<Ref<Collider>>;

    // Events and visuals.
    Ref<GameObject> target;     ///< receives this character's events; its own object when missing
    Ref<GameObject> renderers;  ///< holds the visible meshes (hidden at death)
    Ref<GameObject> skeleton;   ///< holds the bone hierarchy (hidden at death)

    // Life cycle.
    bool loadPrevious = false;        ///< healths are never reset on creation or re-enable
    bool usePooling = false;          ///< pooled mode: models and ragdoll are pooled objects posed in place
    bool canSpawn = false;            ///< true from start; cleared when the death routine starts
    bool useAutomaticRagdoll = true;  ///< zero total health starts the death routine
    bool advancedRagdoll = false;     ///< death frees the character's own part bodies
    float destroyTimer = 10.0f;       ///< seconds from the ragdoll swap to removal of the character
    float ragdollWaitTime = 0.1f;     ///< seconds from death to the ragdoll swap
    bool destroyRagdolls = true;      ///< spawned copies remove themselves after bodyStayTime
    float bodyStayTime = 15.0f;       ///< seconds a spawned copy stays

    // Health, hit points.
    float health = 100.0f, maxHealth = 100.0f;
    float headHealth = 25.0f, maxHeadHealth = 25.0f;
    float rightHandHealth = 25.0f, maxRightHandHealth = 25.0f;
    float leftHandHealth = 25.0f, maxLeftHandHealth = 25.0f;
    float rightLegHealth = 100.0f, maxRightLegHealth = 100.0f;
    float leftLegHealth = 100.0f, maxLeftLegHealth = 100.0f;
    float rightUpperArmHealth = 50.0f, maxRightUpperArmHealth = 50.0f;
    float leftUpperArmHealth = 50.0f, maxLeftUpperArmHealth = 50.0f;
    float rightForArmHealth = 50.0f, maxRightForArmHealth = 50.0f;
    float leftForArmHealth = 50.0f, maxLeftForArmHealth = 50.0f;
    float extra1Health = 100.0f, maxExtra1Health = 100.0f;
    float extra2Health = 100.0f, maxExtra2Health = 100.0f;
    float extra3Health = 100.0f, maxExtra3Health = 100.0f;
    float extra4Health = 100.0f, maxExtra4Health = 100.0f;

    // Damage multipliers.
    float criticalMultiplier = 10.0f, headMultiplier = 5.0f, handMultiplier = 0.3f, armMultiplier = 0.5f;
    float legMultiplier = 0.5f, bodyMultiplier = 1.0f;
    float extra1Multiplier = 1.0f, extra2Multiplier = 1.0f, extra3Multiplier = 1.0f, extra4Multiplier = 1.0f;

    // Severing rules: a hit severs only with the part's switch on and a weapon type at least
    // the threshold.
    bool useHeadDismember = false, useBodyDismember = false;
    int weaponTypeForHead = 0, weaponTypeForLimbs = 0, weaponTypeForBody = 0;

    // Per-part groups (scene data): the objects of the part on the living character, its
    // collision shapes, its severed flag and its model (a template of the loose part; in
    // pooled mode the pooled part object).
    Objects head, rightHands, leftHands, rightLegs, leftLegs, rightUpperArm, leftUpperArm, rightForArm, leftForArm,
        upperBody, lowerBody, extra1, extra2, extra3, extra4;
    Colliders headColliders, rightHandColliders, leftHandColliders, rightLegColliders, leftLegColliders,
        rightUpperArmColliders, leftUpperArmColliders, rightForArmColliders, leftForArmColliders, upperBodyColliders,
        lowerBodyColliders, extra1Colliders, extra2Colliders, extra3Colliders, extra4Colliders;
    bool headOff = false, rightHandOff = false, leftHandOff = false, rightLegOff = false, leftLegOff = false,
         rightUpperOff = false, leftUpperOff = false, rightForArmOff = false, leftForArmOff = false,
         upperBodyOff = false, lowerBodyOff = false, extra1Off = false, extra2Off = false, extra3Off = false,
         extra4Off = false;
    Ref<GameObject> headModel, rightHandModel, leftHandModel, rightLegModel, leftLegModel, rightUpperArmModel,
        leftUpperArmModel, rightForArmModel, leftForArmModel, upperBodyModel, extra1Model, extra2Model, extra3Model,
        extra4Model;
    Ref<GameObject> ragdoll;  ///< template of the whole-body ragdoll copy (pooled: the pooled ragdoll)
    Objects explosionParts;   ///< templates thrown out by an explosion

    // Work fields.
    float damageAMT = 0.0f;  ///< the amount of the last hit
    int limbID = 0;          ///< the limb id of the last hit

    /// One hit on the body-part object `hitobj` (required). The direction comes before the position.
    void ApplyDamage(float damage, GameObject& hitobj, int weaponType, Vec3 attackDirection, Vec3 attackerPosition);
    /// Blows the character apart: every part flag but the lower body's and the extras' set,
    /// meshes hidden, the death routine started, the explosion parts thrown out.
    void ExplodeBody(Vec3 position, Vec3 direction);
    /// The loose copy of a severed part (pooled: only posed like the character).
    void SpawnBodyPart(int limb, GameObject* bodyPart, Vec3 attackPosition, Vec3 attackDirection, GameObject& hitObj);
    /// Gives `spawned` the world pose of `source`, then each child of `spawned` the pose of
    /// the first child of `source` with its name, recursively; others keep theirs.
    static void CopyPose(const GameObject& source, GameObject& spawned);
    /// The death routine: after ragdollWaitTime the ragdoll swap (or freed bodies).
    Routine RagdollDeath();
    /// The removal routine: after destroyTimer the character object goes (0.1 s later).
    Routine DestroyMainObject();

    void awake() override;
    void onEnable() override;
    void start() override;
    static void reflect(TypeBuilder<CharacterSetup>& t);

private:
    GameObject& eventTarget();
    void sever(int limb, GameObject& hitobj, Vec3 attackDirection, Vec3 attackerPosition);
    void resetHealths();
    void freeOwnBodies();
    void swapInRagdoll();
    /// A copy of `original` at the character's pose, its RagdollLogic parented to this.
    GameObject* spawnCopy(const GameObject& original);
};

}  // namespace qf

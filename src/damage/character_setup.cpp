// CharacterSetup: hits, severing and spawned part copies.
#include "damage/character_setup.hpp"

#include "damage/limb_events.hpp"
#include "damage/limb_table.hpp"
#include "damage/ragdoll_logic.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

// The fallback is stored in target, so later calls and readers of the field see the character's
// own object.
GameObject& CharacterSetup::eventTarget() {
    if (!target) target = Ref<GameObject>(&gameObject());
    return *target;
}

// A hit is handled in a fixed order: part health, severing with its OnLimbDeath event, total
// health, OnLimbHit, then death. Total health loses the same multiplied amount as the part.
void CharacterSetup::ApplyDamage(float damage, GameObject& hitobj, int weaponType, Vec3 attackDirection,
                                 Vec3 attackerPosition) {
    eventTarget();
    const limb_table::Row& row = limb_table::lookup(hitobj.tag());
    // With damage 10 and a multiplier of 5 the hit is worth 50: a part health of 25 ends at 0 and
    // a total of 100 drops to 50.
    damageAMT = damage * this->*row.multiplier;
    bool reachedZero = false;
    if (row.health != nullptr) {
        float& part = this->*row.health;
        part -= damageAMT;
        if (part <= 0.0f) {
            part = 0.0f;
            reachedZero = true;
        }
    } else if (row.id == limb_ids::kUpperBody) {
        // The total is reduced only further down, so this hit's damage has to be subtracted here
        // for the test.
        reachedZero = health - damageAMT <= 0.0f;  // the upper body is tested against the total
    }
    // The severed flag is not consulted: a part already at 0 is severed again by the next hit.
    if (reachedZero && row.objects != nullptr && !(this->*row.objects).empty() && row.dismember != nullptr &&
        this->*row.dismember && weaponType >= this->*row.threshold) {
        sever(row.id, hitobj, attackDirection, attackerPosition);
    }
    // This is written after sever, so code that runs during the severing still reads the previous
    // hit's id and the total health from before this hit.
    limbID = row.id;
    health -= damageAMT;  // not clamped: it may go below 0
    // The lambda holds its own copy, so the handlers of one event get the same id even if one of
    // them causes another hit that changes limbID.
    const int hit = limbID;
    world().deliver<ILimbHitEventHandler>(eventTarget(), [hit](ILimbHitEventHandler& h) { h.OnLimbHit(hit); });
    // Health stays at or below 0 on later hits, so canSpawn is the latch that keeps them from
    // starting the death routine again.
    if (health <= 0.0f && canSpawn && useAutomaticRagdoll) {
        canSpawn = false;
        startRoutine(RagdollDeath());
    }
}

// The limb id must have a table row with its objects, severed and colliders members set, because
// they are used without a test. Only the model may be absent.
void CharacterSetup::sever(int limb, GameObject& hitobj, Vec3 attackDirection, Vec3 attackerPosition) {
    const limb_table::Row& row = *limb_table::byId(limb);
    // The flag is set before SpawnBodyPart sends its event, so handlers already see the part as
    // severed.
    this->*row.severed = true;
    const Objects& objects = this->*row.objects;
    for (const Ref<GameObject>& o : objects) {
        if (o) o->hide();
    }
    if (!objects.empty()) {
        for (const Ref<Collider>& c : this->*row.colliders) {
            if (c) c->setEnabled(false);
        }
    }
    GameObject* model = row.model != nullptr ? (this->*row.model).get() : nullptr;
    // Position goes before direction here, the reverse of sever's own parameters. Both are Vec3,
    // so a swap would still compile.
    SpawnBodyPart(limb, model, attackerPosition, attackDirection, hitobj);
}

void CharacterSetup::SpawnBodyPart(int limb, GameObject* bodyPart, Vec3 attackPosition, Vec3 attackDirection,
                                   GameObject& hitObj) {
    // Pooled mode ends here: the pooled part is only posed, no copy is made and no OnLimbDeath is
    // delivered.
    if (usePooling) {
        if (bodyPart != nullptr) CopyPose(gameObject(), *bodyPart);
        return;
    }
    GameObject* copy = nullptr;
    if (bodyPart != nullptr) {
        copy = spawnCopy(*bodyPart);
    } else {
        log::warning("{}: CharacterSetup: part {} was severed but has no model; no loose copy", gameObject().path(),
                     limb);
    }
    // The event goes out even without a model, so handlers must accept a null copy. The lambda
    // refers to local variables and so relies on being called before this method returns.
    world().deliver<ILimbEventHandler>(eventTarget(), [&](ILimbEventHandler& h) {
        h.OnLimbDeath(limb, copy, &hitObj, attackPosition, attackDirection);
    });
    if (copy != nullptr) CopyPose(gameObject(), *copy);  // it leaves the body in the pose the character had
}

GameObject* CharacterSetup::spawnCopy(const GameObject& original) {
    const GameObject& self = gameObject();
    GameObject* copy = world().instantiate(original, self.worldPosition(), self.worldRotation());
    // The link to the character is set here, before SpawnBodyPart announces the copy, so a handler
    // can already follow it.
    if (auto* logic = copy->getComponent<RagdollLogic>()) {
        logic->parent = Ref<CharacterSetup>(this);
    } else {
        log::warning("{}: CharacterSetup: the copy of {} carries no RagdollLogic; it cannot be dressed or removed",
                     self.path(), original.name());
    }
    return copy;
}

// A parent is posed before its children, so moving it cannot disturb a child's finished world
// pose. Where a name has no match the descent stops, and deeper bones of that branch are not
// looked up.
void CharacterSetup::CopyPose(const GameObject& source, GameObject& spawned) {
    spawned.setWorldPosition(source.worldPosition());
    spawned.setWorldRotation(source.worldRotation());
    for (GameObject* child : spawned.children()) {
        if (const GameObject* namesake = source.child(child->name())) CopyPose(*namesake, *child);
    }
}

void CharacterSetup::ExplodeBody(Vec3 position, Vec3 direction) {
    GameObject& self = gameObject();
    eventTarget();
    constexpr int kEveryAxis = freeze::kPositionX | freeze::kPositionY | freeze::kPositionZ | freeze::kRotation;
    if (auto* body = self.getComponent<Rigidbody>()) body->constraints = kEveryAxis;
    world().deliver<IExplosionEventHandler>(eventTarget(),
                                            [&](IExplosionEventHandler& h) { h.OnExplosion(position, direction); });
    for (const limb_table::Row& row : limb_table::rows()) {
        // Every part with a model: head, arms, hands, legs and the upper body, not the extras.
        if (row.severed != nullptr && row.id <= limb_ids::kUpperBody) this->*row.severed = true;
    }
    if (renderers) renderers->hide();
    if (skeleton) skeleton->hide();
    startRoutine(RagdollDeath());  // canSpawn is neither tested nor cleared
    constexpr float kThrow = 10.0f;  // newton-seconds, up and along the blast
    for (const Ref<GameObject>& part : explosionParts) {
        if (!part) continue;
        GameObject* copy = spawnCopy(*part);
        // For a direction of (1, 0, 0) the two calls pass (0, 10, 0) and (10, 0, 0). The direction
        // is not normalized, so a longer vector throws harder.
        addImpulseInChildren(*copy, Vec3(0.0f, 1.0f, 0.0f) * kThrow);
        addImpulseInChildren(*copy, direction * kThrow);
    }
}

void CharacterSetup::resetHealths() {
    health = maxHealth;
    for (const limb_table::Row& row : limb_table::rows()) {
        if (row.health != nullptr) this->*row.health = this->*row.maxHealth;
    }
}

void CharacterSetup::awake() {
    // A character outside pooling gets full healths once, on creation, while a pooled one gets
    // them in onEnable at each reuse. loadPrevious turns both off, so healths set beforehand are
    // kept.
    if (!usePooling && !loadPrevious) resetHealths();
}

void CharacterSetup::onEnable() {
    if (!usePooling || loadPrevious) return;
    resetHealths();
    for (const limb_table::Row& row : limb_table::rows()) {
        if (row.severed != nullptr) this->*row.severed = false;
    }
}

// While canSpawn is still at its default of false, a deadly hit lowers the healths but starts no
// death routine.
void CharacterSetup::start() { canSpawn = true; }

}  // namespace qf

// CharacterSetup: the death routine (ragdoll swap or freed bodies), removal and reflection.
#include "damage/character_setup.hpp"
#include "damage/limb_events.hpp"
#include "damage/limb_table.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
constexpr double kRemovalDelay = 0.1;  // seconds after the removal routine's wait

// Every collider on `object` and its shown descendants, in scene order.
void collectColliders(GameObject& object, std::vector<Collider*>& out) {
    // The cast matches any type derived from Collider, and an object with several colliders adds
    // each of them.
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) out.push_back(collider);
    }
    // A hidden child is skipped with its whole subtree, so parts switched off before death are not
    // set free. The starting object's own flag is not tested.
    for (GameObject* child : object.children()) {
        if (child->activeSelf()) collectColliders(*child, out);
    }
}
}  // namespace

// Waits ragdollWaitTime, then takes one of three ways: free this character's own bodies, pose the
// existing ragdoll when pooling, or spawn a ragdoll copy and remove the character. The last two
// end by hiding the character's meshes.
Routine CharacterSetup::RagdollDeath() {
    eventTarget();
    co_await waitSeconds(ragdollWaitTime);
    if (advancedRagdoll) {
        freeOwnBodies();
        if (!usePooling) startRoutine(DestroyMainObject());
        co_return;  // the meshes stay visible
    }
    if (usePooling) {
        // With pooling nothing is spawned or destroyed here: the pose goes straight onto the
        // referenced ragdoll object.
        if (ragdoll) CopyPose(gameObject(), *ragdoll);
    } else if (ragdoll) {
        swapInRagdoll();
    }
    // Reached at once after a swap, because the removal runs as its own routine; the character is
    // hidden while it waits to be destroyed.
    if (renderers) renderers->hide();
    if (skeleton) skeleton->hide();
}

void CharacterSetup::freeOwnBodies() {
    GameObject& self = gameObject();
    std::vector<Collider*> colliders;
    collectColliders(self, colliders);
    for (Collider* collider : colliders) {
        auto* body = collider->gameObject().getComponent<Rigidbody>();
        if (body == nullptr) {
            log::warning("{}: CharacterSetup: a part collider without a Rigidbody cannot be set free",
                         collider->gameObject().path());
            continue;
        }
        // A kinematic body ignores forces, so it has to be released before the part can fall.
        body->isKinematic = false;
        if (collider->enabled()) {
            // A trigger only reports overlaps; the part must become solid to land on the ground.
            collider->isTrigger = false;
        } else {
            // A disabled collider cannot stop the body, so with gravity on the part would fall
            // through the floor.
            body->useGravity = false;
        }
    }
    // Must follow the loop: collectColliders starts at the root, so the root body may just have
    // been released along with the parts.
    if (auto* rootBody = self.getComponent<Rigidbody>()) rootBody->isKinematic = true;
    if (auto* rootCollider = self.getComponent<Collider>()) rootCollider->setEnabled(false);
}

void CharacterSetup::swapInRagdoll() {
    GameObject& self = gameObject();
    // Body and collider go off before the copy is spawned, so that the character does not push
    // against its own ragdoll.
    if (auto* body = self.getComponent<Rigidbody>()) body->setEnabled(false);  // out of the physics world
    if (auto* collider = self.getComponent<Collider>()) collider->setEnabled(false);
    GameObject* copy = spawnCopy(*ragdoll);
    // Handlers are given the spawned copy, not the `ragdoll` it was made from, and the call is
    // issued before the pose is copied.
    world().deliver<ILimbEventHandler>(eventTarget(), [copy](ILimbEventHandler& h) { h.OnDeath(*copy); });
    CopyPose(self, *copy);
    startRoutine(DestroyMainObject());
}

Routine CharacterSetup::DestroyMainObject() {
    co_await waitSeconds(destroyTimer);
    // The two delays add up: with destroyTimer at 2 the object goes about 2.1 seconds after this
    // routine starts.
    world().destroy(gameObject(), kRemovalDelay);
}

void CharacterSetup::reflect(TypeBuilder<CharacterSetup>& t) {
    using C = CharacterSetup;
    t.field("target", &C::target).field("renderers", &C::renderers).field("skeleton", &C::skeleton);
    t.field("loadPrevious", &C::loadPrevious).field("usePooling", &C::usePooling).field("canSpawn", &C::canSpawn)
        .field("useAutomaticRagdoll", &C::useAutomaticRagdoll).field("advancedRagdoll", &C::advancedRagdoll)
        .field("destroyTimer", &C::destroyTimer).field("ragdollWaitTime", &C::ragdollWaitTime)
        .field("destroyRagdolls", &C::destroyRagdolls).field("bodyStayTime", &C::bodyStayTime);
    t.field("health", &C::health).field("maxHealth", &C::maxHealth);
    t.field("criticalMultiplier", &C::criticalMultiplier).field("headMultiplier", &C::headMultiplier)
        .field("handMultiplier", &C::handMultiplier).field("armMultiplier", &C::armMultiplier)
        .field("legMultiplier", &C::legMultiplier).field("bodyMultiplier", &C::bodyMultiplier)
        .field("extra1Multiplier", &C::extra1Multiplier).field("extra2Multiplier", &C::extra2Multiplier)
        .field("extra3Multiplier", &C::extra3Multiplier).field("extra4Multiplier", &C::extra4Multiplier);
    t.field("useHeadDismember", &C::useHeadDismember).field("useBodyDismember", &C::useBodyDismember)
        .field("weaponTypeForHead", &C::weaponTypeForHead).field("weaponTypeForLimbs", &C::weaponTypeForLimbs)
        .field("weaponTypeForBody", &C::weaponTypeForBody);
    // The part healths and groups come from the limb table, under the names it gives.
    for (const limb_table::Row& row : limb_table::rows()) {
        // Only `health` is tested, so a row that sets it must also supply maxHealth and both
        // names.
        if (row.health != nullptr) t.field(row.healthName, row.health).field(row.maxHealthName, row.maxHealth);
    }
    for (const limb_table::Row& row : limb_table::rows()) {
        // Objects, colliders and severed flag come as a set, while the model is optional and
        // tested by itself.
        if (row.objects == nullptr) continue;
        t.field(row.objectsName, row.objects).field(row.collidersName, row.colliders).field(row.severedName, row.severed);
        if (row.model != nullptr) t.field(row.modelName, row.model);
    }
    t.field("ragdoll", &C::ragdoll).field("explosionParts", &C::explosionParts);
    t.field("damageAMT", &C::damageAMT).field("limbID", &C::limbID);
}

}  // namespace qf

// Trigger overlaps on Bullet (broadphase bounds, then an exact contact test per candidate)
// and their enter/exit events.
#include "engine/physics_triggers.hpp"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/world.hpp"

namespace qf {
namespace {
// Events raised while delivering are delivered in further rounds of the same call, up to this.
constexpr int kMaxDeliveryRounds = 4;

// Gathers every object whose broadphase bounds meet the tested box, with no filtering here: the
// searching trigger finds itself too, and the caller drops it. The caller also empties the list
// between triggers.
struct Candidates final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

/// Records the collider pairs of a trigger whose shapes interpenetrate.
struct PairCollector final : btCollisionWorld::ContactResultCallback {
    PairCollector(const PhysicsScene& scene, std::vector<TriggerPair>& out) : scene(scene), out(out) {}
    // Runs once per contact point, so one pair can be recorded several times; findTriggerOverlaps
    // removes the repeats.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= 0.0f) return 0.0f;  // touching is not overlapping
        // Looked up by shape, not by object: a body is one object for several colliders, and only
        // the child shape tells which of them was hit.
        const ColliderSlot* first = scene.slotOfShape(*a->getCollisionShape());
        const ColliderSlot* second = scene.slotOfShape(*b->getCollisionShape());
        if (first == nullptr || second == nullptr || first == second) return 0.0f;
        // The trigger first; of two triggers, the earlier.
        const bool swap = !first->key.isTrigger || (second->key.isTrigger && second->serial < first->serial);
        if (swap) std::swap(first, second);
        // The key is the two serials in ascending order, whichever side is the trigger: trigger 7
        // over solid 3 gives lo 3, hi 7, while the trigger ref still names 7.
        out.push_back(TriggerPair{std::min(first->serial, second->serial), std::max(first->serial, second->serial),
                                  first->ref, second->ref});
        return 0.0f;
    }
    const PhysicsScene& scene;
    std::vector<TriggerPair>& out;
};

/// The entry of the nearest object up from `entry` that carries a body, or null.
const ObjectEntry* bodyOwnerOf(const PhysicsScene& scene, const ObjectEntry& entry) {
    // Starts at the object itself, so a body on the same object wins over one on a parent.
    for (const GameObject* o = entry.object; o != nullptr; o = o->parent()) {
        const ObjectEntry* found = scene.entryOf(*o);
        if (found != nullptr && found->body != nullptr) return found;
    }
    return nullptr;
}

// Cheap tests that spare the exact contact test for pairs that must not be reported.
bool pairable(const PhysicsScene& scene, const ColliderSlot& trigger, const btCollisionObject& candidate) {
    if (candidate.getUserIndex() >= 0) {
        // Another trigger meets this one once, from the earlier of the two.
        const ColliderSlot* slot = scene.slotOf(candidate, -1);
        // With triggers 4 and 9, the search from 4 keeps 9, and the search from 9 drops 4.
        if (slot == nullptr || (slot->key.isTrigger && slot->serial < trigger.serial)) return false;
    } else if ((candidate.getUserIndex2() & kFlagInert) != 0) {
        return false;  // a body without solid colliders has nothing to overlap with
    }
    const ObjectEntry* other = scene.entryOf(candidate);
    if (other == nullptr || other == trigger.owner) return false;
    const ObjectEntry* ownerA = bodyOwnerOf(scene, *trigger.owner);
    // Colliders under the same body never report each other. Without a body above the trigger
    // there is nothing to share, so two static objects still pair.
    return ownerA == nullptr || ownerA != bodyOwnerOf(scene, *other);
}

bool sameKey(const TriggerPair& a, const TriggerPair& b) { return a.lo == b.lo && a.hi == b.hi; }
// The sort and the merge in update must both use this order: (2,9) comes before (3,4).
bool keyBefore(const TriggerPair& a, const TriggerPair& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }

void notify(World& world, Collider& self, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    if (!object.shown()) return;
    // A callback may add, remove or destroy components, so the loop runs over its own list of refs
    // and resolves each one just before use.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    const Ref<Collider> otherRef(&other);
    for (const auto& ref : targets) {
        Component* c = ref.get();
        Collider* o = otherRef.get();
        // An earlier callback may have destroyed the other collider; the remaining components then
        // have nothing to be told about.
        if (o == nullptr) return;
        if (c == nullptr || !c->activeAndEnabled()) continue;
        if (enter) {
            world.guarded(*c, "onTriggerEnter", [c, o] { c->onTriggerEnter(*o); });
        } else {
            world.guarded(*c, "onTriggerExit", [c, o] { c->onTriggerExit(*o); });
        }
    }
}
}  // namespace

std::vector<TriggerPair> findTriggerOverlaps(PhysicsScene& scene) {
    std::vector<TriggerPair> pairs;
    btDiscreteDynamicsWorld& world = scene.world();
    PairCollector collector(scene, pairs);
    Candidates candidates;
    for (const ColliderSlot& slot : scene.slots()) {
        if (slot.collider == nullptr || !slot.key.isTrigger || !slot.own) continue;
        const btBroadphaseProxy* proxy = slot.own->getBroadphaseHandle();
        candidates.found.clear();
        world.getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, candidates);
        for (btCollisionObject* candidate : candidates.found) {
            if (candidate == slot.own.get() || !pairable(scene, slot, *candidate)) continue;
            // Tests the two objects directly, without regard to the broadphase groups that keep
            // triggers out of the step's pairs.
            world.contactPairTest(slot.own.get(), candidate, collector);
        }
    }
    // Sorting puts repeats side by side, which unique needs, and gives update the order its merge
    // relies on.
    std::sort(pairs.begin(), pairs.end(), keyBefore);
    pairs.erase(std::unique(pairs.begin(), pairs.end(), sameKey), pairs.end());
    return pairs;
}

// Expects the list sorted by key and without repeats, as findTriggerOverlaps returns it. From
// (1,4),(2,5) to (2,5),(3,6) it queues an exit for (1,4), then an enter for (3,6).
void TriggerEvents::update(std::vector<TriggerPair> current) {
    // Both lists are sorted by key: one merge finds what ended and what began.
    std::vector<Event> enters;
    std::size_t i = 0, j = 0;
    while (i < current_.size() || j < current.size()) {
        if (j == current.size() || (i < current_.size() && keyBefore(current_[i], current[j]))) {
            queue_.push_back({current_[i++], false});
        } else if (i == current_.size() || keyBefore(current[j], current_[i])) {
            enters.push_back({current[j++], true});
        } else {
            ++i;
            ++j;
        }
    }
    // Enters are held back until here so that all exits of this update are delivered before them.
    queue_.insert(queue_.end(), enters.begin(), enters.end());
    current_ = std::move(current);
}

// Queues the exits at once and forgets the pairs, so the next update does not end them a second
// time.
void TriggerEvents::colliderLeft(std::uint64_t serial) {
    auto ends = [serial](const TriggerPair& p) { return p.lo == serial || p.hi == serial; };
    for (const TriggerPair& pair : current_) {
        if (ends(pair)) queue_.push_back({pair, false});
    }
    current_.erase(std::remove_if(current_.begin(), current_.end(), ends), current_.end());
}

void TriggerEvents::deliver(World& world) {
    if (delivering_) return;  // the outer call delivers what is queued now
    delivering_ = true;
    // Events still queued after the last round stay in the queue for the next call, so callbacks
    // that keep raising events cannot hold this loop forever.
    for (int round = 0; round < kMaxDeliveryRounds && !queue_.empty(); ++round) {
        std::vector<Event> batch;
        // Callbacks may append to the queue while the batch is being walked; the swap keeps them
        // from touching the list in use.
        batch.swap(queue_);
        for (const Event& event : batch) {
            if (Collider* trigger = event.pair.trigger.get(); trigger != nullptr && event.pair.other) {
                notify(world, *trigger, *event.pair.other, event.enter);
            }
            // Both refs are resolved again, since the first notification may have destroyed either
            // collider.
            if (Collider* other = event.pair.other.get(); other != nullptr && event.pair.trigger) {
                notify(world, *other, *event.pair.trigger, event.enter);
            }
        }
    }
    delivering_ = false;
}

}  // namespace qf

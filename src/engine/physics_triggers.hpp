#pragma once
// Trigger contacts: which collider pairs overlap, enter and exit against the last check, and
// delivery after the check to the components of both objects.
#include <cstdint>
#include <vector>

#include "engine/physics_scene.hpp"

namespace qf {

class World;

/// Two overlapping colliders, at least one a trigger, keyed by registration serials.
struct TriggerPair {
    std::uint64_t lo = 0, hi = 0;  ///< the two serials, lo < hi
    Ref<Collider> trigger;         ///< the trigger (the earlier one when both are)
    Ref<Collider> other;
};

/// Every pair of interpenetrating colliders with a trigger among them, sorted by key.
/// Colliders of one object, or of one body (the nearest Rigidbody up the hierarchy), do not
/// pair. The scene must be synced.
std::vector<TriggerPair> findTriggerOverlaps(PhysicsScene& scene);

/// The pairs seen at the last check, and the enter and exit events waiting for delivery.
class TriggerEvents {
public:
    /// Compares with the last check: ended pairs queue an exit, new pairs an enter (exits first).
    void update(std::vector<TriggerPair> current);
    /// A collider left the world (disabled, hidden or destroyed): each of its pairs exits.
    void colliderLeft(std::uint64_t serial);
    /// Calls onTriggerEnter/onTriggerExit on the shown, enabled components of both objects,
    /// each in the world's guard; a side whose collider died meanwhile is skipped.
    void deliver(World& world);

private:
    struct Event {
        TriggerPair pair;
        bool enter = false;
    };
    std::vector<TriggerPair> current_;
    std::vector<Event> queue_;
    bool delivering_ = false;
};

}  // namespace qf

#pragma once
// Small queries the kit's components share: hierarchy walks, flat directions, and ray casts
// that look past the caster's own colliders.
#include <optional>
#include <vector>

#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace qf::kit {

/// True if `object` is `root` or lies below it.
bool isWithin(const GameObject& object, const GameObject& root);

/// The nearest component of type T on `object` or above it, or nullptr.
template <class T>
T* findInParents(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
}

/// Every component of type T on `root` and below it, shown or not, depth-first.
template <class T>
void collectInTree(const GameObject& root, std::vector<T*>& out) {
    for (const auto& c : root.components()) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (const GameObject* child : root.children()) collectInTree(*child, out);
}

/// The object's forward axis in the world (rotation * +Z).
Vec3 forwardOf(const GameObject& object);

/// `v` with its height dropped and normalised; zero if nothing is left.
Vec3 flatDirection(Vec3 v);

/// A yaw-only rotation whose forward points along the flat direction `dir` (non-zero).
Quat yawToward(Vec3 dir);

/// The nearest hit along the ray that is not on `ignore` or below it (ignore may be null).
std::optional<RaycastHit> raycastPast(Physics& physics, Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask, const GameObject* ignore);

}  // namespace qf::kit

#pragma once
// Ray casts through a PhysicsScene: on the layers of a mask, past triggers, nearest first.
#include <optional>
#include <vector>

#include "engine/physics_scene.hpp"

namespace qf {

/// The nearest hit within `maxDistance` (infinity: a very long ray), or none; with `ignore`,
/// the nearest of the colliders not on it or below it. The scene must be synced. A ray that
/// starts inside a shape does not hit that shape.
std::optional<RaycastHit> castNearest(const PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask, const GameObject* ignore = nullptr);

/// Every hit within `maxDistance`, nearest first (ties in collider registration order).
std::vector<RaycastHit> castAll(const PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                int layerMask);

}  // namespace qf

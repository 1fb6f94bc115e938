// Shared kit queries.
#include "kit/kit_queries.hpp"

#include <cmath>

namespace qf::kit {

bool isWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &root) return true;
    }
    return false;
}

Vec3 forwardOf(const GameObject& object) { return object.worldRotation() * Vec3(0.0f, 0.0f, 1.0f); }

Vec3 flatDirection(Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0.0f);
}

Quat yawToward(Vec3 dir) {
    // Yaw about +Y that turns +Z onto dir: positive angles turn toward +X.
    const float yaw = std::atan2(dir.x, dir.z);
    return glm::angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f));
}

std::optional<RaycastHit> raycastPast(Physics& physics, Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask, const GameObject* ignore) {
    if (ignore == nullptr) return physics.raycast(origin, direction, maxDistance, layerMask);
    // A ray that starts inside the caster's own capsule may report it first: look past it.
    return physics.raycastPast(origin, direction, maxDistance, layerMask, ignore);
}

}  // namespace qf::kit

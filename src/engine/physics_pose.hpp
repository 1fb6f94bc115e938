#pragma once
// Conversions between the engine's glm types and Bullet's, and the world pose of an object
// as the physics world tracks it.
#include <cmath>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/object.hpp"

namespace qf {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// An object's world placement: position, rotation and lossy scale (the product of the
/// local scales up the hierarchy, as GameObject computes it).
struct Pose {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};

    bool finite() const {
        return qf::finite(position) && qf::finite(scale) && std::isfinite(rotation.w) &&
               qf::finite(Vec3(rotation.x, rotation.y, rotation.z));
    }
    /// The rotation and position as a Bullet transform (a degenerate rotation reads as none).
    btTransform transform() const {
        const float length2 = glm::dot(rotation, rotation);
        const Quat r = length2 > 1e-12f ? rotation / std::sqrt(length2) : identityRotation();
        return btTransform(toBt(r), toBt(position));
    }
};

/// One link of the parent chain seen at the last sync: the object and its local transform.
struct ChainLink {
    const GameObject* node = nullptr;
    Transform local;
};

/// The world pose of `object`, walking its parents once; `chain` receives the links from
/// the object up to its root.
Pose worldPoseOf(const GameObject& object, std::vector<ChainLink>& chain);

/// True if the object's parents or any local transform on the way up differ from `chain`.
bool chainChanged(const GameObject& object, const std::vector<ChainLink>& chain);

}  // namespace qf

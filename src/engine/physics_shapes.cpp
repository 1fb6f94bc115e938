// Bullet shapes for boxes, spheres and capsules, scaled by the object's world scale.
#include "engine/physics_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace qf {
namespace {
constexpr float kMinExtent = 0.001f;     // metres: smaller shapes break Bullet's margins
constexpr float kDefaultMargin = 0.04f;  // Bullet's own default convex margin, metres

float magnitude(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }
float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

bool sameShape(const ShapeKey& a, const ShapeKey& b) {
    // Bytewise, so a NaN read from bad data compares equal to itself and does not rebuild forever.
    return a.kind == b.kind && a.isTrigger == b.isTrigger &&
           std::memcmp(a.values.data(), b.values.data(), sizeof(a.values)) == 0;
}

std::optional<ShapeKind> shapeKindOf(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider) != nullptr) return ShapeKind::Box;
    if (dynamic_cast<const SphereCollider*>(&collider) != nullptr) return ShapeKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider) != nullptr) return ShapeKind::Capsule;
    return std::nullopt;
}

ShapeKey shapeKeyOf(const Collider& collider, ShapeKind kind, Vec3 scale) {
    Vec3 dims(0.0f);
    switch (kind) {
        case ShapeKind::Box: dims = static_cast<const BoxCollider&>(collider).size; break;
        case ShapeKind::Sphere: dims.x = static_cast<const SphereCollider&>(collider).radius; break;
        case ShapeKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            dims = Vec3(capsule.radius, capsule.height, 0.0f);
            break;
        }
    }
    const Vec3 c = collider.center;
    return ShapeKey{kind, collider.isTrigger, {c.x, c.y, c.z, dims.x, dims.y, dims.z, scale.x, scale.y, scale.z}};
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& key) {
    const Vec3 s = key.scale();
    const auto& v = key.values;
    switch (key.kind) {
        case ShapeKind::Box: {
            const btVector3 half(magnitude(v[3] * s.x) * 0.5f, magnitude(v[4] * s.y) * 0.5f,
                                 magnitude(v[5] * s.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(kDefaultMargin, 0.5f * half[half.minAxis()]));
            return box;
        }
        case ShapeKind::Sphere: {
            const float largestScale = std::max(largest(s.x, s.y), std::fabs(s.z));
            return std::make_unique<btSphereShape>(magnitude(v[3] * largestScale));
        }
        case ShapeKind::Capsule: {
            const float radius = magnitude(v[3] * largest(s.x, s.z));
            const float height = std::isfinite(v[4] * s.y) ? std::fabs(v[4] * s.y) : 0.0f;
            return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
        }
    }
    return nullptr;
}

}  // namespace qf

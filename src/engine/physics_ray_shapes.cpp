// Exact ray tests against spheres and capsules in the shape's own frame.
#include "engine/physics_ray_shapes.hpp"

#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace qf {
namespace {

// The segment p + t d (t in 0..1) in the shape's frame.
struct LocalRay {
    btVector3 p, d;
};

// The nearest t in 0..1 where the segment enters the sphere of `radius` round `centre`, with
// the outward normal there; none when it misses or starts inside.
std::optional<ShapeRayHit> raySphere(const LocalRay& ray, const btVector3& centre, btScalar radius) {
    const btVector3 m = ray.p - centre;
    const btScalar a = ray.d.length2();
    const btScalar b = m.dot(ray.d);
    const btScalar c = m.length2() - radius * radius;
    if (c <= 0 || a <= 0) return std::nullopt;  // starts inside (or on) the sphere
    const btScalar disc = b * b - a * c;
    if (disc < 0 || b >= 0) return std::nullopt;  // misses, or heads away
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return ShapeRayHit{static_cast<float>(t), (m + ray.d * t).normalized()};
}

// A capsule along Y: a cylinder of `radius` between y = -halfHeight and +halfHeight, capped by spheres.
std::optional<ShapeRayHit> rayCapsule(const LocalRay& ray, btScalar radius, btScalar halfHeight) {
    const btScalar px = ray.p.x(), pz = ray.p.z(), dx = ray.d.x(), dz = ray.d.z();
    const btScalar c = px * px + pz * pz - radius * radius;
    const btScalar y0 = ray.p.y();
    // Inside: within the cylinder's height and radius, or inside a cap.
    if (c <= 0 && std::fabs(y0) <= halfHeight) return std::nullopt;
    for (const btScalar capY : {halfHeight, -halfHeight}) {
        if ((ray.p - btVector3(0, capY, 0)).length2() <= radius * radius) return std::nullopt;
    }
    std::optional<ShapeRayHit> best;
    const btScalar a = dx * dx + dz * dz;
    const btScalar b = px * dx + pz * dz;
    if (a > 0 && c > 0) {
        const btScalar disc = b * b - a * c;
        if (disc >= 0 && b < 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btScalar y = y0 + t * ray.d.y();
            if (t >= 0 && t <= 1 && std::fabs(y) <= halfHeight) {
                best = ShapeRayHit{static_cast<float>(t), btVector3(px + t * dx, 0, pz + t * dz).normalized()};
            }
        }
    }
    for (const btScalar capY : {halfHeight, -halfHeight}) {
        auto cap = raySphere(ray, btVector3(0, capY, 0), radius);
        if (cap && (!best || cap->fraction < best->fraction)) best = cap;
    }
    return best;
}

}  // namespace

ShapeRayResult exactRayTest(const btCollisionShape& shape, const btTransform& transform, const btVector3& from,
                            const btVector3& to) {
    const btTransform inverse = transform.inverse();
    const LocalRay ray{inverse * from, inverse.getBasis() * (to - from)};
    std::optional<ShapeRayHit> hit;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            hit = raySphere(ray, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            if (capsule.getUpAxis() != 1) return {};
            hit = rayCapsule(ray, capsule.getRadius(), capsule.getHalfHeight());
            break;
        }
        default: return {};
    }
    if (hit) hit->normal = transform.getBasis() * hit->normal;
    return ShapeRayResult{true, hit};
}

}  // namespace qf

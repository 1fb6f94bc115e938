// Exact ray tests against spheres and capsules, and Bullet's rounded box where its cast missed
// one, in the shape's own frame.
#include "engine/physics_ray_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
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

// Where the segment enters the box -half..half and leaves it again (fractions), with the axis
// it enters by; none when it misses the box.
struct Crossing {
    btScalar enter = 0, leave = 1;
    int axis = -1;  // -1: it starts inside
};
std::optional<Crossing> crossBox(const LocalRay& ray, const btVector3& half) {
    Crossing c;
    for (int i = 0; i < 3; ++i) {
        const btScalar p = ray.p[i], d = ray.d[i];
        if (d == 0) {
            if (p < -half[i] || p > half[i]) return std::nullopt;
            continue;
        }
        btScalar a = (-half[i] - p) / d, b = (half[i] - p) / d;
        if (a > b) std::swap(a, b);
        if (a > c.enter) {
            c.enter = a;
            c.axis = i;
        }
        c.leave = std::min(c.leave, b);
        if (c.enter > c.leave) return std::nullopt;
    }
    return c;
}

btVector3 swapWithY(btVector3 v, int axis) {
    if (axis != 1) std::swap(v[axis], v[1]);
    return v;
}

// Bullet's box: the inner box of half extents `inner` grown by `margin` in every direction,
// rounded at its edges and corners. It is the union of the inner box grown across each pair
// of faces and the twelve edges as capsules, so the segment enters it where it first enters
// one of those. The segment starts outside it.
std::optional<ShapeRayHit> rayRoundedBox(const LocalRay& ray, const btVector3& inner, btScalar margin) {
    std::optional<ShapeRayHit> best;
    const auto keep = [&best](const std::optional<ShapeRayHit>& hit) {
        if (hit && (!best || hit->fraction < best->fraction)) best = hit;
    };
    for (int axis = 0; axis < 3; ++axis) {
        btVector3 half = inner;
        half[axis] += margin;
        if (const std::optional<Crossing> c = crossBox(ray, half); c && c->axis >= 0) {
            btVector3 normal(0, 0, 0);
            normal[c->axis] = ray.d[c->axis] > 0 ? -1 : 1;
            keep(ShapeRayHit{static_cast<float>(c->enter), normal});
        }
        // The four edges along this axis, capsules along Y once the axis and Y trade places.
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (const btScalar sb : {-1.0f, 1.0f}) {
            for (const btScalar sc : {-1.0f, 1.0f}) {
                btVector3 centre(0, 0, 0);
                centre[b] = sb * inner[b];
                centre[c] = sc * inner[c];
                const LocalRay local{swapWithY(ray.p - centre, axis), swapWithY(ray.d, axis)};
                std::optional<ShapeRayHit> hit = rayCapsule(local, margin, inner[axis]);
                if (hit) hit->normal = swapWithY(hit->normal, axis);
                keep(hit);
            }
        }
    }
    return best;
}

}  // namespace

std::optional<ShapeRayHit> boxRayCrossing(const btCollisionShape& shape, const btTransform& transform,
                                          const btVector3& from, const btVector3& to, btScalar within) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btTransform inverse = transform.inverse();
    const LocalRay ray{inverse * from, inverse.getBasis() * (to - from)};
    // Through the inner box the segment meets the rounded one whatever its margin; a segment
    // that only grazes the margin is left to Bullet's answer.
    const btVector3& innerHalf = box.getHalfExtentsWithoutMargin();
    // A margin thicker than the box leaves no inner part (a shape colliders never make).
    if (innerHalf.x() <= 0 || innerHalf.y() <= 0 || innerHalf.z() <= 0) return std::nullopt;
    const std::optional<Crossing> inner = crossBox(ray, innerHalf);
    if (!inner || inner->axis < 0 || inner->enter >= inner->leave) return std::nullopt;
    const std::optional<Crossing> outer = crossBox(ray, box.getHalfExtentsWithMargin());
    if (!outer || outer->axis < 0) return std::nullopt;  // it starts inside: no hit, as with Bullet
    if (outer->enter > within) return std::nullopt;      // the rounded box lies within the square one
    std::optional<ShapeRayHit> hit = rayRoundedBox(ray, innerHalf, box.getMargin());
    if (hit) hit->normal = transform.getBasis() * hit->normal;
    return hit;
}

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

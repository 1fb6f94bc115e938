// Exact ray tests against spheres and capsules in the shape's own frame.
#include "engine/physics_ray_shapes.hpp"

#include <cmath>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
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

namespace {
// Walks the broadphase's candidates along the ray as Bullet's own rayTest does.
class ExactRayWalk final : public btBroadphaseRayCallback {
public:
    ExactRayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;  // nothing can come nearer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            testCompound(*object, static_cast<const btCompoundShape&>(shape));
        } else if (!testShape(*object, shape, object->getWorldTransform(), nullptr)) {
            bulletTest(*object);
        }
        return true;
    }

private:
    void testCompound(const btCollisionObject& object, const btCompoundShape& compound) {
        // Every child must be one we know, else Bullet's test takes the whole body.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (!known(*compound.getChildShape(i))) {
                bulletTest(object);
                return;
            }
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            btCollisionWorld::LocalShapeInfo info{-1, i};
            testShape(object, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i),
                      &info);
        }
    }
    static bool known(const btCollisionShape& shape) {
        const int type = shape.getShapeType();
        return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
    }
    // False when the shape is not one of ours.
    bool testShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& placed,
                   btCollisionWorld::LocalShapeInfo* info) {
        const ShapeRayResult tested = exactRayTest(shape, placed, from_, to_);
        if (!tested.handled) return false;
        if (tested.hit && tested.hit->fraction < result_.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(&object, info, tested.hit->normal, tested.hit->fraction);
            result_.addSingleResult(hit, true);
        }
        return true;
    }
    void bulletTest(const btCollisionObject& object) {
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(from_);
        to.setOrigin(to_);
        // Bullet takes the object by a non-const pointer but only reads it.
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), result_);
    }

    btVector3 from_, to_;
    btCollisionWorld::RayResultCallback& result_;
};
}  // namespace

void exactRayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result) {
    ExactRayWalk walk(from, to, result);
    // A ray test changes nothing; Bullet's own const rayTest walks its broadphase the same way.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walk);
}

}  // namespace qf

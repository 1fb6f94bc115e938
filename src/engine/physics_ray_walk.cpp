// The ray walk over Bullet's broadphase: candidates gathered first, then tested nearest
// first, so a ray that hits something near stops before the shapes behind it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics_ray_shapes.hpp"

namespace qf {
namespace {

// Metres a candidate's bounds are widened by: Bullet's convex cast reports a hit up to 1 mm
// before the surface, so a hit always lies inside the widened bounds.
constexpr btScalar kBoundsSlack = 0.01f;
// Metres: a box Bullet's cast passed over is taken only this much nearer than the hit held, so
// that a tie within Bullet's stop stays Bullet's to decide.
constexpr btScalar kMissedBoxMargin = 0.002f;

// The segment from + t (to - from), t in 0..1.
struct Segment {
    btVector3 from, delta;
};

// Where the segment enters the box lo..hi (0 when it starts inside), or a negative value when
// it misses the box.
btScalar entryInto(const Segment& s, const btVector3& lo, const btVector3& hi) {
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar p = s.from[i], d = s.delta[i];
        if (d == 0) {
            if (p < lo[i] || p > hi[i]) return -1;
            continue;
        }
        btScalar a = (lo[i] - p) / d, b = (hi[i] - p) / d;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return -1;
    }
    return enter;
}

// Where the segment may first meet the object's shape: its world bounds, and for a box its
// own turned bounds too. Negative when it cannot meet it.
btScalar earliestHit(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
    const btCollisionShape& shape = *object.getCollisionShape();
    btVector3 lo, hi;
    shape.getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 slack(kBoundsSlack, kBoundsSlack, kBoundsSlack);
    const btScalar world = entryInto({from, to - from}, lo - slack, hi + slack);
    if (world < 0 || shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return world;
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + slack;
    const btTransform inverse = object.getWorldTransform().inverse();
    const btScalar own = entryInto({inverse * from, inverse.getBasis() * (to - from)}, -half, half);
    return own < 0 ? own : std::max(world, own);
}

// What Bullet's own test of one object reports, passed on to the caller's callback; the hit
// threshold is set per test so that the walk decides ties.
class PassOn final : public btCollisionWorld::RayResultCallback {
public:
    PassOn(btCollisionWorld::RayResultCallback& outer, btScalar threshold) : outer_(outer) {
        m_closestHitFraction = threshold;
        m_flags = outer.m_flags;
        m_collisionFilterGroup = outer.m_collisionFilterGroup;
        m_collisionFilterMask = outer.m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return outer_.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        m_closestHitFraction = outer_.addSingleResult(hit, normalInWorldSpace);
        return m_closestHitFraction;
    }

private:
    btCollisionWorld::RayResultCallback& outer_;
};

struct Candidate {
    const btCollisionObject* object;
    btScalar entry;  // the earliest fraction a hit on it can have
    int order;       // its place in the broadphase's walk
};

// Gathers the broadphase's candidates along the ray, then tests them nearest first. Among
// hits at the same fraction the one earlier in the broadphase's walk wins, as when every
// candidate was tested in that walk's order.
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
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btScalar entry = earliestHit(*object, from_, to_);
        if (entry >= 0) candidates_.push_back({object, entry, static_cast<int>(candidates_.size())});
        return true;
    }
    void testNearestFirst() {
        std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            return a.entry != b.entry ? a.entry < b.entry : a.order < b.order;
        });
        for (const Candidate& c : candidates_) {
            // A nearest-hit callback lowers its fraction with each hit; one that keeps every hit does not.
            if (result_.m_closestHitFraction == 0 || c.entry > result_.m_closestHitFraction) break;
            test(c);
        }
    }

private:
    void test(const Candidate& c) {
        order_ = c.order;
        const btCollisionShape& shape = *c.object->getCollisionShape();
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            testCompound(*c.object, static_cast<const btCompoundShape&>(shape));
        } else if (!testShape(*c.object, shape, c.object->getWorldTransform(), nullptr)) {
            bulletTest(*c.object);
            if (result_.m_collisionObject != c.object) takeMissedBox(*c.object);
        }
    }
    // Whether a hit at `fraction` on the candidate under test beats the one held.
    bool beats(btScalar fraction) const {
        const btScalar held = result_.m_closestHitFraction;
        return fraction < held || (fraction == held && order_ < holder_);
    }
    void testCompound(const btCollisionObject& object, const btCompoundShape& compound) {
        // Every child must be one we know (and a box must not hold the ray's start), else
        // Bullet's test takes the whole body.
        std::vector<ShapeRayResult> tested;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            tested.push_back(exactRayTest(*compound.getChildShape(i),
                                          object.getWorldTransform() * compound.getChildTransform(i), from_, to_));
            if (!tested.back().handled) {
                bulletTest(object);
                return;
            }
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            btCollisionWorld::LocalShapeInfo info{-1, i};
            take(object, tested[static_cast<std::size_t>(i)], &info);
        }
    }
    // False when the shape is not one of ours.
    bool testShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& placed,
                   btCollisionWorld::LocalShapeInfo* info) {
        const ShapeRayResult tested = exactRayTest(shape, placed, from_, to_);
        if (!tested.handled) return false;
        take(object, tested, info);
        return true;
    }
    void take(const btCollisionObject& object, const ShapeRayResult& tested, btCollisionWorld::LocalShapeInfo* info) {
        if (!tested.hit || !beats(tested.hit->fraction)) return;
        btCollisionWorld::LocalRayResult hit(&object, info, tested.hit->normal, tested.hit->fraction);
        result_.addSingleResult(hit, true);
        noteHit(object);
    }
    // Bullet's cast steps through a thin box now and then: a ray through its inner part hits it.
    void takeMissedBox(const btCollisionObject& object) {
        // Bullet's test may have passed over this box only because the hit held is nearer.
        const btScalar held = result_.m_closestHitFraction;
        const btScalar within = held < 1 ? held - kMissedBoxMargin / (to_ - from_).length() : held;
        const std::optional<ShapeRayHit> crossing =
            boxRayCrossing(*object.getCollisionShape(), object.getWorldTransform(), from_, to_, within);
        if (crossing && crossing->fraction <= within) take(object, ShapeRayResult{true, crossing}, nullptr);
    }
    void bulletTest(const btCollisionObject& object) {
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(from_);
        to.setOrigin(to_);
        // Bullet takes a hit only below the threshold: one just above the held fraction lets a tie through.
        const btScalar held = result_.m_closestHitFraction;
        PassOn passOn(result_, order_ < holder_ ? std::nextafter(held, btScalar(2)) : held);
        // Bullet takes the object by a non-const pointer but only reads it.
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), passOn);
        noteHit(object);
    }
    // The callback took a hit on `object` if it now names it (it may pass a hit over). One that
    // keeps every hit leaves its fraction at 1: its hits have no ties to decide.
    void noteHit(const btCollisionObject& object) {
        if (result_.m_closestHitFraction < 1 && result_.m_collisionObject == &object) holder_ = order_;
    }

    btVector3 from_, to_;
    btCollisionWorld::RayResultCallback& result_;
    std::vector<Candidate> candidates_;
    int order_ = 0;    // the candidate under test
    int holder_ = -1;  // the candidate whose hit a nearest-hit callback holds; -1 before any
};

}  // namespace

void exactRayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result) {
    ExactRayWalk walk(from, to, result);
    // A ray test changes nothing; Bullet's own const rayTest walks its broadphase the same way.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walk);
    walk.testNearestFirst();
}

}  // namespace qf

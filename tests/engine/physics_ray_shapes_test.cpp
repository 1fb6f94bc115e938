// Our exact ray tests give what Bullet's convex-cast ray test gives, on the shapes colliders
// make (boxes, and bodies holding one, are left to Bullet's test in the same walk): the same object hit, the same child of a body, the same point (Bullet's iteration
// stops within 1 mm of the surface) and normal. Where Bullet's cast steps through a thin box
// the walk hits it all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics_ray_shapes.hpp"

namespace qf {
namespace {

/// A collision world holding one shape of each kind colliders make, turned and apart.
class RayShapeWorld {
public:
    RayShapeWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f));
        box->setMargin(0.04f);
        add(std::move(box), btVector3(0, 0, 10), btQuaternion(btVector3(0, 1, 0), 0.6f));
        add(std::make_unique<btBoxShape>(btVector3(5.0f, 0.01f, 5.0f)), btVector3(0, -3, 10),
            btQuaternion::getIdentity());  // a thin floor: its margin is half its thickness
        add(std::make_unique<btSphereShape>(0.75f), btVector3(4, 1, 8), btQuaternion::getIdentity());
        add(std::make_unique<btCapsuleShape>(0.4f, 1.2f), btVector3(-4, 0, 8),
            btQuaternion(btVector3(1, 0, 1).normalized(), 0.5f));
        // A body: a compound of a capsule and a sphere above it, as a rigid body's colliders make.
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)), own(std::make_unique<btCapsuleShape>(0.3f, 1.0f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.1f, 0)), own(std::make_unique<btSphereShape>(0.25f)));
        add(std::move(compound), btVector3(0, 0, 4), btQuaternion(btVector3(0, 1, 0), 1.0f));
        // A body of a box and a sphere: Bullet's test takes the whole of it.
        auto crate = std::make_unique<btCompoundShape>();
        crate->addChildShape(btTransform::getIdentity(), own(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f))));
        crate->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)), own(std::make_unique<btSphereShape>(0.3f)));
        add(std::move(crate), btVector3(6, 0, 2), btQuaternion::getIdentity());
        // Two boxes in the same place: every ray that meets one meets the other at the same point.
        for (int twin = 0; twin < 2; ++twin) {
            add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), btVector3(-7, 0, 14), btQuaternion::getIdentity());
        }
        world_.updateAabbs();
    }
    ~RayShapeWorld() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    btCollisionWorld& world() { return world_; }

private:
    btCollisionShape* own(std::unique_ptr<btCollisionShape> shape) {
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }
    void add(std::unique_ptr<btCollisionShape> shape, const btVector3& at, const btQuaternion& turn) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(own(std::move(shape)));
        object->setWorldTransform(btTransform(turn, at));
        world_.addCollisionObject(object.get());
        objects_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

struct Answer {
    bool hit = false;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

/// The nearest hit, with the child of a compound it came through.
class Nearest final : public btCollisionWorld::ClosestRayResultCallback {
public:
    Nearest(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    Answer answer() const {
        return {hasHit(), m_collisionObject, child, m_closestHitFraction, m_hitNormalWorld.normalized()};
    }
    int child = -1;
};

Answer bullets(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    Nearest callback(from, to);
    world.rayTest(from, to, callback);
    return callback.answer();
}

Answer ours(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    Nearest callback(from, to);
    exactRayTest(world, from, to, callback);
    return callback.answer();
}

// Bullet's convex cast stops once it is within a millimetre of the surface, so its point lies
// up to that much off the surface (more along a ray that meets it at a slant), and it
// counts a ray that passes within that millimetre as a hit.
constexpr btScalar kBulletStop = 0.0011f;

void expectSame(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    const Answer want = bullets(world, from, to);
    const Answer got = ours(world, from, to);
    if (want.hit && want.fraction == 0) {
        // Bullet's cast from inside a shape now and then reports it at the start; ours keeps
        // the rule that a ray starting inside a round shape does not hit it (a box, Bullet's
        // test in both walks, gives the same start).
        if (got.object == want.object) {
            EXPECT_EQ(got.fraction, 0.0f);
        }
        return;
    }
    ASSERT_EQ(got.hit, want.hit);
    if (!want.hit) return;
    EXPECT_EQ(got.object, want.object);
    EXPECT_EQ(got.child, want.child);
    const btVector3 direction = (to - from).normalized();
    const btScalar alongRay = (got.fraction - want.fraction) * (to - from).length();
    EXPECT_NEAR(alongRay * std::fabs(direction.dot(got.normal)), 0.0f, kBulletStop) << "metres off the surface";
    EXPECT_GT(got.normal.dot(want.normal), 0.999f) << "normals apart";
}

TEST(PhysicsRayShapes, EdgeRaysGiveWhatBulletGives) {
    RayShapeWorld shapes;
    struct Case {
        btVector3 from, to;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 20}, "straight at the body, then the box behind it"},
        {{0, 0, 10}, {0, 0, 30}, "starting inside the box: it does not count"},
        {{4, 1, 8}, {4, 1, 30}, "starting at the sphere's centre"},
        {{-4, 0, 8}, {-4, 0, 0}, "starting inside the capsule"},
        {{0, 0, 4}, {0, 0, 20}, "starting inside the body's capsule: the box beyond counts"},
        {{0, 5, 4}, {0, -5, 4}, "down through the body: its sphere first"},
        {{4, 1, 0}, {4, 1, 7.0f}, "ending short of the sphere"},
        {{-2, -2.5f, 10}, {2, -2.5f, 10}, "parallel to the floor, above it"},
        {{0, 10, 10}, {0, -10, 10}, "down onto the turned box"},
        {{6, -2, 14}, {-6, -2, 6}, "slanting under the box, over the floor"},
        {{20, 20, 20}, {-20, -20, -20}, "far away from everything"},
        {{-4, 5, 8}, {-4, -5, 8}, "down the capsule's turned axis"},
        {{6, 5, 2}, {6, -5, 2}, "down through the crate: its sphere, by Bullet's test"},
        {{-7, 0, 4}, {-7, 0, 24}, "at the twin boxes: the first of the tie in the broadphase's walk"},
        {{0, 0.2f, -30}, {0, 0.2f, 99970}, "a very long ray: the body, not the box behind it"},
        {{-30, -2.9f, 10}, {99970, -2.9f, 10}, "a very long ray just over the thin floor"},
        {{4, 1, -5}, {4, 1, 5}, "ending inside the sphere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        expectSame(shapes.world(), c.from, c.to);
    }
}

// True when moving the ray sideways by two of Bullet's stops changes what it hits: a ray that
// grazes a shape, where Bullet's answer (hit or not, and its normal) is its stop's, not the shape's.
bool grazes(btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    const Answer straight = ours(world, from, to);
    btVector3 side, up;
    btPlaneSpace1((to - from).normalized(), side, up);
    for (const btVector3& offset : {side, -side, up, -up}) {
        const btVector3 shift = offset * (2 * kBulletStop);
        const Answer moved = ours(world, from + shift, to + shift);
        if (moved.object != straight.object || moved.child != straight.child) return true;
    }
    return false;
}

TEST(PhysicsRayShapes, RaysFromEverywhereAtEveryShapeGiveWhatBulletGives) {
    RayShapeWorld shapes;
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> around(-12.0f, 12.0f);
    const btVector3 targets[] = {{0, 0, 10}, {0, -3, 10}, {4, 1, 8}, {-4, 0, 8}, {0, 0.5f, 4}, {6, 0.4f, 2}, {-7, 0, 14}};
    for (int i = 0; i < 2000; ++i) {
        const btVector3 from(around(random), around(random), around(random) + 8.0f);
        const btVector3 aim = targets[i % 7] + btVector3(around(random), around(random), around(random)) * 0.08f;
        const btVector3 to = from + (aim - from) * 1.8f;
        if (grazes(shapes.world(), from, to)) continue;
        SCOPED_TRACE(i);
        expectSame(shapes.world(), from, to);
    }
}

// Bullet's cast steps through a thin box now and then (the thinner and wider, the more often),
// whatever the ray's length. A ray through the box's inner part hits it all the same, on the
// face it enters (where Bullet's cast does hit such a box, it stops up to a centimetre short,
// and on a sheet 1 mm thick it may name the far face's normal).
TEST(PhysicsRayShapes, RaysThroughAThinBoxHitItsFace) {
    struct Case {
        const char* reason;
        btScalar thickness, width;  // metres
    };
    const Case cases[] = {
        {"a wall 5 cm thick, 40 m wide", 0.05f, 40.0f},
        {"a panel 2 cm thick, 4 m wide, as the levels have", 0.02f, 4.0f},
        {"a sheet 1 mm thick", 0.001f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btCollisionWorld world(&dispatcher, &broadphase, &configuration);
        const btVector3 half(c.width / 2, c.width / 2, c.thickness / 2);
        btBoxShape box(half);
        box.setMargin(std::min(0.04f, half.z() / 2));  // as colliders set it
        btCollisionObject wall;
        wall.setCollisionShape(&box);
        const btQuaternion turn(btVector3(0, 1, 0), 0.3f);
        wall.setWorldTransform(btTransform(turn, btVector3(0, 0, 5)));
        world.addCollisionObject(&wall);
        world.updateAabbs();
        const btVector3 face = quatRotate(turn, btVector3(0, 0, -1));  // the face towards the rays
        const btVector3 onFace = btVector3(0, 0, 5) + face * half.z();
        std::mt19937 random(3u);
        std::uniform_real_distribution<float> across(-0.45f, 0.45f), near(-1.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE(i);
            const btVector3 from(near(random), near(random), near(random));
            const btVector3 onWall = btVector3(across(random), across(random), 0) * c.width;
            const btVector3 aim = btVector3(0, 0, 5) + quatRotate(turn, onWall);
            const btVector3 to = from + (aim - from).normalized() * 100.0f;
            const Answer got = ours(world, from, to);
            ASSERT_TRUE(got.hit);
            EXPECT_EQ(got.object, &wall);
            const btVector3 point = from + (to - from) * got.fraction;
            EXPECT_NEAR((point - onFace).dot(face), 0.0f, 0.01f) << "metres off the face";
        }
        world.removeCollisionObject(&wall);
    }
}

}  // namespace
}  // namespace qf

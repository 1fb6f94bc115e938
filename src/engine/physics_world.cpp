// PhysicsWorld: the runtime's physics on Bullet. Poses and fields are compared once per stage:
// at each fixed step, at the check after late update, and at the first query after either.
// Later queries of the same stage build only what joined or changed structurally, so a ray
// costs what Bullet's does (comparing every tracked object per ray would cost more than it).
#include "engine/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics_rays.hpp"
#include "engine/physics_scene.hpp"
#include "engine/profile_scope.hpp"
#include "engine/physics_triggers.hpp"
#include "engine/runtime.hpp"

namespace qf {

struct PhysicsWorld::Impl {
    explicit Impl(Runtime& runtime) : runtime(runtime) {}
    Runtime& runtime;
    PhysicsScene scene;
    TriggerEvents triggers;
    bool stageSynced = false;  // a query has compared poses since the last step or check
    bool timeRays = false;
    bool timingRay = false;  // a ray cast is being timed (a cast inside one counts once)
    double raySeconds = 0.0;

    /// Before a query: a full sync once per stage, else only what joined.
    void syncForQuery() {
        if (stageSynced) {
            scene.syncStale();
            return;
        }
        scene.sync();
        stageSynced = true;
    }

    /// Trigger contacts as the objects stand now, delivered after the check. Right after a
    /// step nothing but the bodies has moved since the step's own sync.
    void checkTriggers(bool afterStep) {
        if (afterStep) {
            scene.syncAfterStep();
        } else {
            scene.sync();
        }
        triggers.update(findTriggerOverlaps(scene));
        stageSynced = false;  // the handlers, and whatever runs next, may move things
        triggers.deliver(runtime);
    }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::timeRays(bool on) { impl_->timeRays = on; }

double PhysicsWorld::takeRaySeconds() {
    const double seconds = impl_->raySeconds;
    impl_->raySeconds = 0.0;
    return seconds;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    const ProfileScope timed(impl_->timingRay, impl_->timeRays, impl_->raySeconds);
    impl_->syncForQuery();
    return castNearest(impl_->scene, origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    const ProfileScope timed(impl_->timingRay, impl_->timeRays, impl_->raySeconds);
    impl_->syncForQuery();
    return castAll(impl_->scene, origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::raycastPast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                    const GameObject* ignore) {
    const ProfileScope timed(impl_->timingRay, impl_->timeRays, impl_->raySeconds);
    impl_->syncForQuery();
    return castNearest(impl_->scene, origin, direction, maxDistance, layerMask, ignore);
}

Vec3 PhysicsWorld::gravity() const { return impl_->scene.gravity(); }
void PhysicsWorld::setGravity(Vec3 gravity) { impl_->scene.setGravity(gravity); }

void PhysicsWorld::step(double dt) {
    impl_->scene.sync();
    impl_->scene.simulate(static_cast<float>(dt));
    impl_->checkTriggers(true);
}

void PhysicsWorld::resolveMovedTriggers() { impl_->checkTriggers(false); }

void PhysicsWorld::addCollider(Collider& collider) { impl_->scene.addCollider(collider); }

void PhysicsWorld::removeCollider(Collider& collider) {
    if (const auto serial = impl_->scene.removeCollider(collider)) impl_->triggers.colliderLeft(*serial);
}

void PhysicsWorld::colliderChanged(Collider& collider) { impl_->scene.colliderChanged(collider); }
void PhysicsWorld::addBody(Rigidbody& body) { impl_->scene.addBody(body); }
void PhysicsWorld::removeBody(Rigidbody& body) { impl_->scene.removeBody(body); }
void PhysicsWorld::addJoint(Joint& joint) { impl_->scene.addJoint(joint); }
void PhysicsWorld::removeJoint(Joint& joint) { impl_->scene.removeJoint(joint); }
std::size_t PhysicsWorld::activeJoints() const { return impl_->scene.activeJoints(); }

void PhysicsWorld::applyImpulse(Rigidbody& body, Vec3 impulse, std::optional<Vec3> worldPoint) {
    impl_->scene.applyImpulse(body, impulse, worldPoint);
}

btCollisionWorld* PhysicsWorld::bulletWorld() {
    impl_->syncForQuery();  // a caller tests against the scene as a query would see it
    return &impl_->scene.world();
}

}  // namespace qf

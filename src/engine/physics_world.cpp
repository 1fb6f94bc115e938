// A placeholder physics world: no shapes, no hits. The Bullet world replaces it.
#include "engine/physics_world.hpp"

#include "engine/runtime.hpp"

namespace qf {

struct PhysicsWorld::Impl {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3, Vec3, float, int) { return std::nullopt; }
std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3, Vec3, float, int) { return {}; }
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 gravity) { impl_->gravity = gravity; }
void PhysicsWorld::step(double) {}
void PhysicsWorld::resolveMovedTriggers() {}
void PhysicsWorld::addCollider(Collider&) {}
void PhysicsWorld::removeCollider(Collider&) {}
void PhysicsWorld::colliderChanged(Collider&) {}
void PhysicsWorld::addBody(Rigidbody&) {}
void PhysicsWorld::removeBody(Rigidbody&) {}
void PhysicsWorld::applyImpulse(Rigidbody&, Vec3, std::optional<Vec3>) {}
btCollisionWorld* PhysicsWorld::bulletWorld() { return nullptr; }

}  // namespace qf

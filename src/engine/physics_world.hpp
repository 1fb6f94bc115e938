#pragma once
// The physics world of one runtime, on Bullet: the colliders and bodies of shown objects,
// fixed steps, trigger events collected during a step and delivered after it, ray casts.
#include <memory>
#include <optional>

#include "platform/physics.hpp"

class btCollisionWorld;

namespace qf {

class Runtime;

class PhysicsWorld final : public Physics {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Physics.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) override;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) override;
    std::optional<RaycastHit> raycastPast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                          const GameObject* ignore) override;
    Vec3 gravity() const override;
    void setGravity(Vec3 gravity) override;

    // Driving (the runtime).
    /// One fixed step of `dt` scaled seconds: bodies move, then trigger enter/exit are delivered.
    void step(double dt);
    /// After late update: trigger contacts of objects moved by their transform this frame.
    void resolveMovedTriggers();

    // Used by the Collider and Rigidbody components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    /// Joints holding their bodies at the moment.
    std::size_t activeJoints() const;
    void applyImpulse(Rigidbody& body, Vec3 impulse, std::optional<Vec3> worldPoint);

    /// Times every ray cast from now on (or no longer), for the frame profile.
    void timeRays(bool on);
    /// Seconds spent in ray casts since the last call (0 while rays are not timed).
    double takeRaySeconds();

    /// The Bullet collision world (benchmarks compare against its own ray test).
    btCollisionWorld* bulletWorld();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf

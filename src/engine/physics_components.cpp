// Colliders and rigid bodies: they join the physics world while shown and enabled.
#include "engine/physics_world.hpp"
#include "engine/runtime.hpp"
#include "platform/physics.hpp"

namespace qf {
namespace {
// Connects colliders, rigid bodies and joints to the PhysicsWorld: enabling a component adds it,
// while disabling and destroying both ask for its removal. Shape changes and impulses are passed
// on to the same world. The reflect functions publish fields by name, and registerPhysicsTypes()
// enters the types with their bases. The cast is unchecked, so the world's physics must really be
// a PhysicsWorld.
PhysicsWorld& physicsOf(Component& c) { return static_cast<PhysicsWorld&>(c.world().physics()); }
}  // namespace

void Collider::onEnable() { physicsOf(*this).addCollider(*this); }
void Collider::onDisable() { physicsOf(*this).removeCollider(*this); }
// A collider disabled earlier and destroyed later has its removal requested twice, so
// removeCollider() has to accept one that is already gone.
void Collider::onDestroy() { physicsOf(*this).removeCollider(*this); }
void Collider::shapeChanged() { physicsOf(*this).colliderChanged(*this); }

void Collider::reflect(TypeBuilder<Collider>& t) { t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger); }
void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

// Hands over no point, unlike addImpulseAtPosition(), which passes one in world space.
void Rigidbody::addImpulse(Vec3 impulse) { physicsOf(*this).applyImpulse(*this, impulse, std::nullopt); }
void Rigidbody::addImpulseAtPosition(Vec3 impulse, Vec3 worldPoint) {
    physicsOf(*this).applyImpulse(*this, impulse, worldPoint);
}
void Rigidbody::onEnable() { physicsOf(*this).addBody(*this); }
void Rigidbody::onDisable() { physicsOf(*this).removeBody(*this); }
void Rigidbody::onDestroy() { physicsOf(*this).removeBody(*this); }
void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("constraints", &Rigidbody::constraints)
        .field("velocity", &Rigidbody::velocity);
}

void Joint::onEnable() { physicsOf(*this).addJoint(*this); }
void Joint::onDisable() { physicsOf(*this).removeJoint(*this); }
void Joint::onDestroy() { physicsOf(*this).removeJoint(*this); }
void Joint::reflect(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody).field("anchor", &Joint::anchor).field("axis", &Joint::axis);
}
void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
    t.field("useLimits", &HingeJoint::useLimits)
        .field("lowerLimit", &HingeJoint::lowerLimit)
        .field("upperLimit", &HingeJoint::upperLimit);
}
void ConeTwistJoint::reflect(TypeBuilder<ConeTwistJoint>& t) {
    t.field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .field("twistLimit", &ConeTwistJoint::twistLimit);
}

// Walks the subtree depth first and gives each enabled body the full impulse, not a share: (0, 10,
// 0) over three bodies adds up to (0, 30, 0).
void addImpulseInChildren(GameObject& root, Vec3 impulse) {
    // A child is shown only if its parent is, so stopping here skips no shown object.
    if (!root.shown()) return;
    for (const auto& component : root.components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->enabled()) {
            body->addImpulse(impulse);
        }
    }
    for (GameObject* child : root.children()) addImpulseInChildren(*child, impulse);
}

// The second type argument names the base. The quoted names are the keys a lookup by type name
// uses, so changing one breaks callers that pass the old text.
void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Collider>("Collider");
    registry.add<BoxCollider, Collider>("BoxCollider");
    registry.add<SphereCollider, Collider>("SphereCollider");
    registry.add<CapsuleCollider, Collider>("CapsuleCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<Joint>("Joint");
    registry.add<HingeJoint, Joint>("HingeJoint");
    registry.add<ConeTwistJoint, Joint>("ConeTwistJoint");
}

}  // namespace qf

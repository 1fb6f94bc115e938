// PhysicsScene: joints as Bullet constraints. A constraint holds raw pointers to its two
// bodies, so it goes before either body is torn down and is made again at the next sync.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics_scene.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {

JointKey jointKeyOf(const Joint& joint) {
    JointKey key;
    key.values = {joint.anchor.x, joint.anchor.y, joint.anchor.z, joint.axis.x, joint.axis.y, joint.axis.z, 0, 0, 0};
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        key.values[6] = hinge->lowerLimit;
        key.values[7] = hinge->upperLimit;
        key.useLimits = hinge->useLimits;
    } else if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        key.values[6] = cone->swingLimit1;
        key.values[7] = cone->swingLimit2;
        key.values[8] = cone->twistLimit;
    }
    key.connected = joint.connectedBody.id();
    return key;
}

/// The joint's frame in its own body: at `anchor`, turning the frame's `from` axis onto `axis`.
btTransform frameOf(const Joint& joint, const btVector3& from, Vec3 scale) {
    btVector3 axis = toBt(joint.axis);
    if (!(axis.length2() > 1e-12f) || !finite(joint.axis)) axis = from;
    const btQuaternion turn = shortestArcQuatNormalize2(const_cast<btVector3&>(from), axis);
    return btTransform(turn, toBt(joint.anchor * scale));
}

// A joint to the world holds on to Bullet's fixed body, whose frame is the world's: the
// one-body constructors do not agree on where the world side sits.
std::unique_ptr<btTypedConstraint> makeBulletJoint(const Joint& joint, btRigidBody& a, btRigidBody& b,
                                                   const btTransform& frameA, const btTransform& frameB) {
    constexpr float kRadians = SIMD_PI / 180.0f;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        auto made = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
        if (hinge->useLimits) made->setLimit(hinge->lowerLimit * kRadians, hinge->upperLimit * kRadians);
        return made;
    }
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        auto made = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        made->setLimit(cone->swingLimit1 * kRadians, cone->swingLimit2 * kRadians, cone->twistLimit * kRadians);
        return made;
    }
    return nullptr;  // a plain Joint names no kind
}

}  // namespace

void PhysicsScene::addJoint(Joint& joint) {
    for (const auto& slot : joints_) {
        if (slot->joint == &joint) return;
    }
    if (dynamic_cast<HingeJoint*>(&joint) == nullptr && dynamic_cast<ConeTwistJoint*>(&joint) == nullptr) {
        log::warning("{}: a plain Joint names no kind and holds nothing", joint.gameObject().path());
        return;
    }
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &joint;
    joints_.push_back(std::move(slot));
    anyStale_ = true;  // made at the next sync
}

void PhysicsScene::removeJoint(Joint& joint) {
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& s) { return s->joint == &joint; });
    if (it == joints_.end()) return;
    dropConstraint(**it);
    joints_.erase(it);
}

std::size_t PhysicsScene::activeJoints() const {
    return static_cast<std::size_t>(
        std::count_if(joints_.begin(), joints_.end(), [](const auto& s) { return s->constraint != nullptr; }));
}

void PhysicsScene::dropConstraint(JointSlot& slot) {
    if (!slot.constraint) return;
    world_->removeConstraint(slot.constraint.get());
    slot.constraint.reset();
    slot.a = slot.b = nullptr;  // made again at a later sync, once both bodies are back
}

void PhysicsScene::dropConstraintsOf(const btRigidBody& rigid) {
    for (auto& slot : joints_) {
        if (slot->a == &rigid || slot->b == &rigid) dropConstraint(*slot);
    }
}

void PhysicsScene::syncJoints() {
    for (auto& slot : joints_) {
        if (slot->constraint && !(jointKeyOf(*slot->joint) == slot->key)) dropConstraint(*slot);
        if (!slot->constraint) makeConstraint(*slot);
    }
}

void PhysicsScene::makeConstraint(JointSlot& slot) {
    const Joint& joint = *slot.joint;
    ObjectEntry* own = findEntry(joint.gameObject());
    if (own == nullptr || own->body == nullptr || !own->rigid || own->stale) return;  // waits for its body
    ObjectEntry* other = nullptr;
    if (const Rigidbody* connected = joint.connectedBody.get()) {
        other = findEntry(connected->gameObject());
        if (other == nullptr || other->body != connected || !other->rigid || other->stale) return;
        if (other == own) return;
    }
    const bool anyDynamic = !own->bodyKey.kinematic || (other != nullptr && !other->bodyKey.kinematic);
    if (!anyDynamic) return;
    btRigidBody& a = *own->rigid;
    btRigidBody* b = other != nullptr ? other->rigid.get() : nullptr;
    const btVector3 from = dynamic_cast<const HingeJoint*>(&joint) != nullptr ? btVector3(0, 0, 1) : btVector3(1, 0, 0);
    const btTransform frameA = frameOf(joint, from, own->pose.scale);
    const btTransform world = a.getWorldTransform() * frameA;
    const btTransform frameB = b != nullptr ? b->getWorldTransform().inverse() * world : world;
    slot.constraint = makeBulletJoint(joint, a, b != nullptr ? *b : btTypedConstraint::getFixedBody(), frameA, frameB);
    if (!slot.constraint) return;
    world_->addConstraint(slot.constraint.get(), true);  // jointed bodies do not collide
    slot.a = &a;
    slot.b = b;
    slot.key = jointKeyOf(joint);
    a.activate(true);
    if (b != nullptr) b->activate(true);
}

}  // namespace qf

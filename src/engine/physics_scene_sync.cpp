// PhysicsScene: keeping Bullet in step with the objects (sync), the simulation step and the
// write-back of dynamic bodies, impulses.
#include <btBulletDynamicsCommon.h>

#include "engine/physics_scene.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {
// A kinematic body that jumps further than this between two steps was placed, not walked:
// it must not fling what it lands beside with the speed of the jump. Metres.
constexpr float kTeleportDistance = 2.0f;

bool isDynamic(const ObjectEntry& entry) { return entry.rigid && !entry.bodyKey.kinematic; }
}  // namespace

void PhysicsScene::sync() {
    anyStale_ = false;  // set again by an entry that cannot be built yet
    for (std::size_t i = 0; i < entries_.size(); ++i) syncEntry(*entries_[i]);
    syncJoints();
    if (wake_) wakeBodies();
}

void PhysicsScene::syncStale() {
    if (!anyStale_) return;
    anyStale_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stale) rebuild(*entries_[i]);
    }
    syncJoints();
    if (wake_) wakeBodies();
}

void PhysicsScene::syncAfterStep() {
    if (movedParents_) {
        sync();
        return;
    }
    // What sync would do when no pose, field or velocity has changed.
    anyStale_ = false;  // set again by an entry that cannot be built yet
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stale) rebuild(*entries_[i]);
    }
    syncJoints();
    if (wake_) wakeBodies();
}

void PhysicsScene::syncEntry(ObjectEntry& entry) {
    if (entry.stale) {
        rebuild(entry);
        return;
    }
    const bool moved = chainChanged(*entry.object, entry.chain);
    if (moved) entry.pose = worldPoseOf(*entry.object, entry.chain);
    if (fieldsChanged(entry)) {  // a new scale shows here too: shapes are built scaled
        rebuild(entry);
        return;
    }
    if (moved) place(entry);
    if (isDynamic(entry) && entry.body->velocity != entry.velocity) {
        // The game set the velocity: it holds from now on.
        entry.velocity = entry.body->velocity;
        if (finite(entry.velocity)) {
            entry.rigid->setLinearVelocity(toBt(entry.velocity) * entry.rigid->getLinearFactor());
            entry.rigid->activate(true);
        }
    }
}

bool PhysicsScene::fieldsChanged(const ObjectEntry& entry) const {
    for (int id : entry.colliders) {
        const ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        if (!sameShape(slot.key, shapeKeyOf(*slot.collider, slot.kind, entry.pose.scale))) return true;
    }
    if (entry.body == nullptr) return false;
    const Rigidbody& b = *entry.body;
    return !(BodyKey{b.mass, b.isKinematic, b.useGravity, b.constraints} == entry.bodyKey);
}

void PhysicsScene::place(ObjectEntry& entry) {
    if (!poseUsable(entry)) return;
    const btTransform pose = entry.pose.transform();
    if (entry.rigid) {
        btRigidBody& rigid = *entry.rigid;
        if (entry.bodyKey.kinematic) {
            // Bullet gives a kinematic body the velocity of its move since the last step.
            const btVector3 jump = pose.getOrigin() - rigid.getInterpolationWorldTransform().getOrigin();
            if (jump.length2() > kTeleportDistance * kTeleportDistance) rigid.setInterpolationWorldTransform(pose);
            rigid.setWorldTransform(pose);
        } else {
            rigid.setCenterOfMassTransform(pose);  // placed by the game: keeps its velocity
            rigid.activate(true);
        }
        world_->updateSingleAabb(&rigid);
    }
    placeOwnObjects(entry, pose);
}

void PhysicsScene::placeOwnObjects(ObjectEntry& entry, const btTransform& pose) {
    for (int id : entry.colliders) {
        ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        if (!slot.own) continue;
        btTransform at = pose;
        at.setOrigin(pose.getOrigin() + pose.getBasis() * toBt(slot.key.scaledCenter()));
        slot.own->setWorldTransform(at);
        world_->updateSingleAabb(slot.own.get());
        if (!slot.key.isTrigger) wake_ = true;
    }
}

void PhysicsScene::wakeBodies() {
    wake_ = false;
    for (const auto& entry : entries_) {
        if (isDynamic(*entry)) entry->rigid->activate(true);
    }
}

void PhysicsScene::simulate(float dt) {
    if (!(dt > 0.0f)) return;
    world_->stepSimulation(dt, 0, dt);
    writeBackAll();
}

void PhysicsScene::writeBackAll() {
    // A body under another body's object is written after it: writing the parent moves the
    // child's object with it, and the child's own write then puts it where its body is.
    writeOrder_.clear();
    movedParents_ = false;
    for (const auto& entry : entries_) {
        if (!entry->rigid) continue;
        writeOrder_.push_back(entry.get());
        if (isDynamic(*entry) && !entry->object->children().empty()) movedParents_ = true;
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const ObjectEntry* a, const ObjectEntry* b) { return a->chain.size() < b->chain.size(); });
    for (ObjectEntry* entry : writeOrder_) writeBack(*entry);
}

void PhysicsScene::writeBack(ObjectEntry& entry) {
    btRigidBody& rigid = *entry.rigid;
    Rigidbody& body = *entry.body;
    if (entry.bodyKey.kinematic) {
        body.velocity = entry.velocity = toVec3(rigid.getLinearVelocity());
        return;
    }
    Vec3 position = toVec3(rigid.getWorldTransform().getOrigin());
    Quat rotation = toQuat(rigid.getWorldTransform().getRotation());
    if (!finite(position) || !finite(toVec3(rigid.getLinearVelocity()))) {
        log::warning("{}: its body left the numbers; put back at rest", entry.object->path());
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setCenterOfMassTransform(entry.pose.transform());
        body.velocity = entry.velocity = Vec3(0.0f);
        return;
    }
    // Frozen axes hold exactly where the body stood, not merely near it.
    const int frozen = entry.bodyKey.constraints;
    const bool clampPosition = (frozen & (freeze::kPositionX | freeze::kPositionY | freeze::kPositionZ)) != 0;
    const bool clampRotation = (frozen & freeze::kRotation) == freeze::kRotation;
    if ((frozen & freeze::kPositionX) != 0) position.x = entry.pose.position.x;
    if ((frozen & freeze::kPositionY) != 0) position.y = entry.pose.position.y;
    if ((frozen & freeze::kPositionZ) != 0) position.z = entry.pose.position.z;
    if (clampRotation) rotation = entry.pose.rotation;
    GameObject& object = *entry.object;
    object.setWorldPosition(position);
    object.setWorldRotation(rotation);
    entry.pose = worldPoseOf(object, entry.chain);  // as the object reads now: the next sync sees no move
    if (clampPosition || clampRotation) rigid.setCenterOfMassTransform(entry.pose.transform());
    world_->updateSingleAabb(&rigid);  // the step's bounds are from before it moved
    placeOwnObjects(entry, entry.pose.transform());
    body.velocity = entry.velocity = toVec3(rigid.getLinearVelocity());
}

void PhysicsScene::applyImpulse(Rigidbody& body, Vec3 impulse, std::optional<Vec3> worldPoint) {
    ObjectEntry* entry = findEntry(body.gameObject());
    if (entry == nullptr || entry->body != &body) return;
    syncEntry(*entry);  // a body added or moved this frame takes the impulse where it is now
    if (!isDynamic(*entry) || !finite(impulse) || (worldPoint && !finite(*worldPoint))) return;
    btRigidBody& rigid = *entry->rigid;
    if (worldPoint) {
        rigid.applyImpulse(toBt(impulse), toBt(*worldPoint) - rigid.getCenterOfMassPosition());
    } else {
        rigid.applyCentralImpulse(toBt(impulse));
    }
    rigid.activate(true);
    body.velocity = entry->velocity = toVec3(rigid.getLinearVelocity());
}

}  // namespace qf

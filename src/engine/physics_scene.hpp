#pragma once
// The Bullet side of the physics world. Each static or trigger collider is one collision
// object; an object with a Rigidbody is one rigid body whose compound shape holds the
// object's solid colliders (its triggers stay separate objects that follow it). A collider
// or body that joins or leaves tears its object down at once, to be built at the next sync;
// a full sync also follows transforms and fields the game changed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics_pose.hpp"
#include "engine/physics_shapes.hpp"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btDiscreteDynamicsWorld;

namespace qf {

/// Broadphase groups: who is paired with whom in a step. Triggers and bodies without solid
/// colliders pair with nothing; trigger overlaps are found by their own query.
namespace collision_group {
inline constexpr int kStatic = 1 << 0, kKinematic = 1 << 1, kDynamic = 1 << 2, kTrigger = 1 << 3, kInert = 1 << 4;
}

/// Flags in every collision object's second user index. Its user pointer is its ObjectEntry,
/// its user index its collider slot (-1 for a body, whose children name their slots).
inline constexpr int kFlagTrigger = 1 << 0;  ///< reports overlaps, never blocks or is hit by rays
inline constexpr int kFlagInert = 1 << 1;    ///< a body without solid colliders

struct ObjectEntry;

/// The object's layer as ray casts read it (0..31).
int layerOf(const GameObject& object);

/// One registered collider. Its slot index is the user index of its Bullet shape (and of its
/// own collision object, when it has one).
struct ColliderSlot {
    Collider* collider = nullptr;  ///< null: a free slot
    Ref<Collider> ref;
    ObjectEntry* owner = nullptr;
    std::uint64_t serial = 0;  ///< registration order: events and ties are ordered by it
    ShapeKind kind = ShapeKind::Box;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;  ///< static or trigger object; null inside a body
};

/// A Rigidbody's fields as its Bullet body was built from them.
struct BodyKey {
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    int constraints = 0;
    bool operator==(const BodyKey&) const = default;
};

/// A joint's fields as its Bullet constraint was made from them.
struct JointKey {
    std::array<float, 9> values{};  ///< anchor, axis and the three limits of the kind
    bool useLimits = false;
    HandleId connected;
    bool operator==(const JointKey&) const = default;
};

/// One registered joint and the constraint made for it (none while a body is missing).
struct JointSlot {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* a = nullptr;  ///< the bodies the constraint holds
    const btRigidBody* b = nullptr;
    JointKey key;
};

/// The physics state of one object that has colliders or a body. `object` stays valid while
/// the entry exists: components leave the physics world before their object is destroyed.
struct ObjectEntry {
    GameObject* object = nullptr;
    std::vector<int> colliders;  ///< slot indices, in registration order
    Rigidbody* body = nullptr;
    BodyKey bodyKey;
    Vec3 velocity{0.0f};  ///< the body's velocity as last written to the component
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    Pose pose;
    std::vector<ChainLink> chain;
    bool stale = true;  ///< to be built at the next sync
    bool badPoseLogged = false;
    std::size_t index = 0;  ///< position in the scene's entry list
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }

    // Registration, from the components.
    void addCollider(Collider& collider);
    /// Takes the collider out at once; returns its serial if it was registered.
    std::optional<std::uint64_t> removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    /// Constraints made at the moment (benchmarks and tests).
    std::size_t activeJoints() const;
    /// An impulse on a dynamic body (kinematic and unregistered bodies ignore it).
    void applyImpulse(Rigidbody& body, Vec3 impulse, std::optional<Vec3> worldPoint);
    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    /// Brings Bullet in line with the objects: builds new and changed entries, moves what was
    /// moved by its transform, follows fields and velocities set by the game.
    void sync();
    /// Builds only what joined or changed structurally since the last sync (cheap when nothing did).
    void syncStale();
    /// The sync right after simulate(), before any game code: only the bodies' own objects have
    /// moved since the sync before the step, so the whole comparison runs only when one of them
    /// has children (which moved with it).
    void syncAfterStep();
    /// One step of `dt` seconds; dynamic bodies then write pose and velocity back to their
    /// objects and components, kinematic bodies their velocity.
    void simulate(float dt);

    // Lookups for queries and trigger checks.
    const std::vector<ColliderSlot>& slots() const { return slots_; }
    /// The live collider slot that a collision object (and compound child) stands for, or null.
    const ColliderSlot* slotOf(const btCollisionObject& object, int childIndex) const;
    /// The live collider slot of a shape, or null.
    const ColliderSlot* slotOfShape(const btCollisionShape& shape) const;
    /// The entry of a collision object (a collider's or a body's).
    const ObjectEntry* entryOf(const btCollisionObject& object) const;
    const ObjectEntry* entryOf(const GameObject& object) const;

private:
    ObjectEntry& entryFor(GameObject& object);
    ObjectEntry* findEntry(const GameObject& object) const;
    void eraseIfEmpty(ObjectEntry& entry);
    void markStale(ObjectEntry& entry);
    int allocateSlot();
    void rebuild(ObjectEntry& entry);
    void buildBody(ObjectEntry& entry);
    void addOwnObject(ObjectEntry& entry, int slot);
    void tearDown(ObjectEntry& entry);
    void syncEntry(ObjectEntry& entry);
    bool fieldsChanged(const ObjectEntry& entry) const;
    void place(ObjectEntry& entry);
    void placeOwnObjects(ObjectEntry& entry, const btTransform& pose);
    void writeBack(ObjectEntry& entry);
    void wakeBodies();
    bool poseUsable(ObjectEntry& entry);
    void syncJoints();
    void makeConstraint(JointSlot& slot);
    void dropConstraint(JointSlot& slot);
    void dropConstraintsOf(const btRigidBody& rigid);
    void writeBackAll();

    struct Bullet;
    std::unique_ptr<Bullet> bullet_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::vector<std::unique_ptr<ObjectEntry>> entries_;
    std::unordered_map<std::uint64_t, ObjectEntry*> byObject_;
    std::vector<ColliderSlot> slots_;
    std::vector<int> freeSlots_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    std::vector<ObjectEntry*> writeOrder_;  // dynamic entries, parents before children
    std::uint64_t nextSerial_ = 1;
    bool wake_ = false;       // a static collider moved or left: sleeping bodies must look again
    bool anyStale_ = false;  // some entry waits to be built
    bool movedParents_ = false;  // the last write-back moved an object that has children
};

}  // namespace qf

// PhysicsScene: the Bullet world, registration of colliders and bodies, building and tearing
// down an object's collision objects.
#include "engine/physics_scene.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/log.hpp"

namespace qf {
namespace {
// Small pools: a runtime is made for every test, and Bullet falls back to the heap when a
// pool runs out.
constexpr int kPoolSize = 256;
// Bullet scales spin by (1 - damping) for each second of simulation, so a freely turning body
// loses about 5% of its spin per second.
constexpr float kAngularDamping = 0.05f;
// Below these speeds for two seconds a body sleeps (Bullet's own 0.8 m/s stops slow rolls).
constexpr float kSleepLinear = 0.1f;   // metres per second
constexpr float kSleepAngular = 0.1f;  // radians per second

// The index fills the high half and the generation goes below it: index 3, generation 2 gives
// 0x300000002. An index used again with a new generation therefore gets a different key.
std::uint64_t keyOf(const GameObject& object) {
    const HandleId id = object.handleId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// The ray filter shifts its mask by this value, so a negative or too large layer must not get
// through; it reads as the default layer.
int layerOf(const GameObject& object) {
    const int layer = object.layer();
    return layer >= 0 && layer < layers::kCount ? layer : layers::kDefault;
}

namespace {
BodyKey bodyKeyOf(const Rigidbody& body) {
    return BodyKey{body.mass, body.isKinematic, body.useGravity, body.constraints};
}

/// 0 on each axis whose flag is set, else 1.
btVector3 factorOf(int constraints, int x, int y, int z) {
    auto free = [constraints](int flag) { return (constraints & flag) != 0 ? 0.0f : 1.0f; };
    return {free(x), free(y), free(z)};
}
// Velocities are multiplied by the factor: with only kPositionY set it is (1, 0, 1), which drops
// the Y part and keeps the others.
btVector3 linearFactorOf(int constraints) {
    return factorOf(constraints, freeze::kPositionX, freeze::kPositionY, freeze::kPositionZ);
}
btVector3 angularFactorOf(int constraints) {
    return factorOf(constraints, freeze::kRotationX, freeze::kRotationY, freeze::kRotationZ);
}
}  // namespace

// Member order matters: the world is built last, from pointers to the four members above it, and
// so is destroyed first, while they still exist.
struct PhysicsScene::Bullet {
    Bullet()
        : config([] {
              btDefaultCollisionConstructionInfo info;
              info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
              info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
              return info;
          }()),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config) {}
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

// world_ points into bullet_, so bullet_ has to be declared before it in the class.
PhysicsScene::PhysicsScene() : bullet_(std::make_unique<Bullet>()), world_(&bullet_->world) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects sleep; the sync updates their bounds when they move.
    world_->setForceUpdateAllAabbs(false);
}

// The world holds raw pointers to bodies, objects and shapes that the entries and slots own. Each
// is taken out here while the world is still alive, and a body's constraints go with it.
PhysicsScene::~PhysicsScene() {
    for (auto& entry : entries_) tearDown(*entry);
}

Vec3 PhysicsScene::gravity() const { return toVec3(world_->getGravity()); }

void PhysicsScene::setGravity(Vec3 gravity) {
    if (!finite(gravity)) {
        log::warning("physics: gravity ({}, {}, {}) is not a number; kept", gravity.x, gravity.y, gravity.z);
        return;
    }
    world_->setGravity(toBt(gravity));
    // A sleeping body is not simulated, so a new gravity would not move it until something woke
    // it.
    wake_ = true;
}

// --- entries and slots ---

ObjectEntry* PhysicsScene::findEntry(const GameObject& object) const {
    auto it = byObject_.find(keyOf(object));
    return it == byObject_.end() ? nullptr : it->second;
}

const ObjectEntry* PhysicsScene::entryOf(const GameObject& object) const { return findEntry(object); }

const ObjectEntry* PhysicsScene::entryOf(const btCollisionObject& object) const {
    // Both addOwnObject and buildBody store the entry here. The pointer holds because each entry
    // is a heap object of its own and does not move when entries_ grows or is reordered.
    return static_cast<const ObjectEntry*>(object.getUserPointer());
}

ObjectEntry& PhysicsScene::entryFor(GameObject& object) {
    if (ObjectEntry* found = findEntry(object)) return *found;
    auto entry = std::make_unique<ObjectEntry>();
    entry->object = &object;
    // The index is the entry's own place in entries_, taken before the push; eraseIfEmpty relies
    // on it and keeps it right after a swap.
    entry->index = entries_.size();
    ObjectEntry& raw = *entry;
    entries_.push_back(std::move(entry));
    byObject_.emplace(keyOf(object), &raw);
    return raw;
}

// May destroy `entry`, so a caller must not touch it afterwards. The game object must still be
// alive, since its handle gives the map key.
void PhysicsScene::eraseIfEmpty(ObjectEntry& entry) {
    if (!entry.colliders.empty() || entry.body != nullptr) return;
    tearDown(entry);
    byObject_.erase(keyOf(*entry.object));
    // Swap with the last entry: the order stays a function of the calls made, so runs repeat.
    const std::size_t index = entry.index;
    // With entries A, B, C, D, removing B (index 1) leaves A, D, C and sets D's index to 1. If the
    // entry is already last, it swaps with itself and is simply popped.
    std::swap(entries_[index], entries_.back());
    entries_[index]->index = index;
    entries_.pop_back();
}

// The id is an index into slots_, and shapes and own objects carry it as their user index. Slots
// are therefore never erased from the middle: a freed one stays in place and is handed out again,
// last freed first.
int PhysicsScene::allocateSlot() {
    if (!freeSlots_.empty()) {
        const int id = freeSlots_.back();
        freeSlots_.pop_back();
        return id;
    }
    slots_.emplace_back();
    return static_cast<int>(slots_.size() - 1);
}

const ColliderSlot* PhysicsScene::slotOfShape(const btCollisionShape& shape) const {
    const int id = shape.getUserIndex();
    if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return nullptr;
    const ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
    // A freed slot has no collider and counts as not found.
    return slot.collider != nullptr ? &slot : nullptr;
}

// An object made for one collider carries its slot id; a body carries -1 and needs the compound
// child. Triggers are left out of the compound, so a child index is no position in
// entry.colliders: with slots 4 (trigger) and 7 (solid), child 0 is slot 7. The child shape's user
// index settles it.
const ColliderSlot* PhysicsScene::slotOf(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() >= 0) return slotOfShape(*object.getCollisionShape());
    const auto* entry = static_cast<const ObjectEntry*>(object.getUserPointer());
    if (entry == nullptr || !entry->compound || childIndex < 0 || childIndex >= entry->compound->getNumChildShapes()) {
        return nullptr;
    }
    return slotOfShape(*entry->compound->getChildShape(childIndex));
}

// --- registration ---

void PhysicsScene::addCollider(Collider& collider) {
    const std::optional<ShapeKind> kind = shapeKindOf(collider);
    if (!kind) {
        log::warning("{}: a plain Collider names no shape and does not collide", collider.gameObject().path());
        return;
    }
    ObjectEntry& entry = entryFor(collider.gameObject());
    for (int id : entry.colliders) {
        if (slots_[static_cast<std::size_t>(id)].collider == &collider) return;
    }
    const int id = allocateSlot();
    ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
    slot.collider = &collider;
    slot.ref = Ref<Collider>(&collider);
    slot.owner = &entry;
    // Slot ids are reused but serials are not, so serials give the registration order that castAll
    // uses to break ties.
    slot.serial = nextSerial_++;
    slot.kind = *kind;
    entry.colliders.push_back(id);
    markStale(entry);
}

// Returns the serial the collider had, or none if it was not registered.
std::optional<std::uint64_t> PhysicsScene::removeCollider(Collider& collider) {
    ObjectEntry* entry = findEntry(collider.gameObject());
    if (entry == nullptr) return std::nullopt;
    auto& ids = entry->colliders;
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        ColliderSlot& slot = slots_[static_cast<std::size_t>(*it)];
        if (slot.collider != &collider) continue;
        tearDown(*entry);  // Bullet holds the slot's shape: it goes first
        const std::uint64_t serial = slot.serial;
        freeSlots_.push_back(*it);
        slot = ColliderSlot{};
        ids.erase(it);
        // tearDown took the shapes of the remaining colliders too, so they have to be built again.
        markStale(*entry);
        eraseIfEmpty(*entry);
        return serial;
    }
    return std::nullopt;
}

void PhysicsScene::colliderChanged(Collider& collider) {
    if (ObjectEntry* entry = findEntry(collider.gameObject())) markStale(*entry);
}

void PhysicsScene::addBody(Rigidbody& body) {
    ObjectEntry& entry = entryFor(body.gameObject());
    if (entry.body == &body) return;
    if (entry.body != nullptr) {
        log::warning("{}: a second Rigidbody on one object is ignored", body.gameObject().path());
        return;
    }
    // Solid colliders stood as static objects of their own until now; the rebuild puts them into
    // the body's compound instead.
    tearDown(entry);
    entry.body = &body;
    markStale(entry);
}

void PhysicsScene::removeBody(Rigidbody& body) {
    ObjectEntry* entry = findEntry(body.gameObject());
    // A second Rigidbody that addBody ignored was never recorded, so removing it changes nothing.
    if (entry == nullptr || entry->body != &body) return;
    tearDown(*entry);
    entry->body = nullptr;
    markStale(*entry);  // its colliders return as static ones
    eraseIfEmpty(*entry);
}

// --- building ---

void PhysicsScene::markStale(ObjectEntry& entry) {
    entry.stale = true;
    anyStale_ = true;
}

// Warns once per bad spell: the flag is cleared only when the pose is finite again, so retrying at
// each sync does not flood the log.
bool PhysicsScene::poseUsable(ObjectEntry& entry) {
    if (entry.pose.finite()) {
        entry.badPoseLogged = false;
        return true;
    }
    if (!entry.badPoseLogged) {
        log::warning("{}: its transform is not a number; its colliders stay where they were", entry.object->path());
        entry.badPoseLogged = true;
    }
    return false;
}

void PhysicsScene::rebuild(ObjectEntry& entry) {
    // A rebuilt body keeps its spin (its linear velocity lives in the component).
    const btVector3 spin = entry.rigid ? entry.rigid->getAngularVelocity() : btVector3(0.0f, 0.0f, 0.0f);
    tearDown(entry);
    // This also refills the chain, the record that chainChanged compares against.
    entry.pose = worldPoseOf(*entry.object, entry.chain);
    entry.stale = false;
    if (!poseUsable(entry)) {
        markStale(entry);  // tried again at each sync until the pose is usable
        return;
    }
    // All keys and shapes are made before any collision object, because buildBody and addOwnObject
    // read them from the slots.
    for (int id : entry.colliders) {
        ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        slot.key = shapeKeyOf(*slot.collider, slot.kind, entry.pose.scale);
        slot.shape = makeShape(slot.key);
        slot.shape->setUserIndex(id);
    }
    if (entry.body != nullptr) {
        buildBody(entry);
        // The factor drops spin about axes frozen since the last build: (1, 2, 3) with Y frozen
        // becomes (1, 0, 3).
        if (!entry.bodyKey.kinematic) entry.rigid->setAngularVelocity(spin * entry.rigid->getAngularFactor());
    }
    for (int id : entry.colliders) {
        const ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        // Without a body every collider gets its own object; with one, only triggers do, as the
        // solid ones are already in the compound.
        if (entry.body == nullptr || slot.key.isTrigger) addOwnObject(entry, id);
    }
}

void PhysicsScene::addOwnObject(ObjectEntry& entry, int id) {
    ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
    slot.own = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.own;
    object.setCollisionShape(slot.shape.get());
    object.setUserIndex(id);
    object.setUserIndex2(slot.key.isTrigger ? kFlagTrigger : 0);
    object.setUserPointer(&entry);
    if (slot.key.isTrigger) {
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    object.setActivationState(ISLAND_SLEEPING);  // never simulated; moved by the sync only
    btTransform pose = entry.pose.transform();
    // The centre offset is turned with the object before it is added: at (10, 0, 0), turned 90
    // degrees about Y, a centre of (1, 0, 0) lands at (10, 0, -1).
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * toBt(slot.key.scaledCenter()));
    object.setWorldTransform(pose);
    if (slot.key.isTrigger) {
        // Bullet pairs two objects only if each one's mask admits the other's group, so a mask of
        // 0 keeps triggers out of all contact pairs.
        world_->addCollisionObject(&object, collision_group::kTrigger, 0);
    } else {
        world_->addCollisionObject(&object, collision_group::kStatic, collision_group::kDynamic);
        // A new solid object may touch bodies that are asleep.
        wake_ = true;
    }
}

namespace {
/// The mass Bullet is given: none for a kinematic body, 1 kg (with a warning) for a bad one.
float bulletMass(const BodyKey& key, const GameObject& object) {
    if (key.kinematic) return 0.0f;
    // NaN fails the first test and infinity the second, so both end at 1 kg.
    if (key.mass > 0.0f && std::isfinite(key.mass)) return key.mass;
    log::warning("{}: Rigidbody mass {} is not above 0; 1 kg is used", object.path(), key.mass);
    return 1.0f;
}

struct Pairing {
    int group, mask;
};

Pairing pairingOf(bool kinematic, bool inert) {
    using namespace collision_group;
    if (inert) return {kInert, 0};
    if (kinematic) return {kKinematic, kDynamic};
    // Dynamic bodies list every solid group, and the static and kinematic masks list kDynamic in
    // return; both sides must agree or the pair is lost.
    return {kDynamic, kStatic | kKinematic | kDynamic};
}
}  // namespace

void PhysicsScene::buildBody(ObjectEntry& entry) {
    const Rigidbody& body = *entry.body;
    entry.bodyKey = bodyKeyOf(body);
    const BodyKey& key = entry.bodyKey;
    entry.compound = std::make_unique<btCompoundShape>();
    for (int id : entry.colliders) {
        const ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        if (slot.key.isTrigger) continue;  // triggers follow the body as objects of their own
        // Bullet takes the body's origin as its centre of mass, wherever the child shapes sit.
        entry.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(slot.key.scaledCenter())),
                                      slot.shape.get());
    }
    // A body with no solid collider still moves and can hold joints, but its inertia stays zero,
    // which Bullet reads as impossible to turn by torque.
    const bool inert = entry.compound->getNumChildShapes() == 0;
    const float mass = bulletMass(key, *entry.object);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f && !inert) entry.compound->calculateLocalInertia(mass, inertia);
    // No motion state is given, so the start pose comes from m_startWorldTransform and later poses
    // must be read from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.compound.get(), inertia);
    info.m_startWorldTransform = entry.pose.transform();
    info.m_angularDamping = kAngularDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    entry.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *entry.rigid;
    rigid.setUserIndex(-1);
    rigid.setUserPointer(&entry);
    rigid.setUserIndex2(inert ? kFlagInert : 0);
    if (key.kinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setActivationState(DISABLE_DEACTIVATION);  // it must wake what it walks into
    } else {
        rigid.setLinearFactor(linearFactorOf(key.constraints));
        rigid.setAngularFactor(angularFactorOf(key.constraints));
        // Must be set before addRigidBody, which gives the world's gravity to each dynamic body
        // without this flag.
        if (!key.gravity) rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (finite(body.velocity)) rigid.setLinearVelocity(toBt(body.velocity) * rigid.getLinearFactor());
    }
    // Kept as the component states it, without the frozen axes taken out.
    entry.velocity = body.velocity;
    const Pairing pairing = pairingOf(key.kinematic, inert);
    world_->addRigidBody(&rigid, pairing.group, pairing.mask);
    if (!key.gravity && !key.kinematic) rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
}

// Removes what the world holds but keeps the registration (colliders, body, slots), so rebuild can
// start from it. A second call finds nothing left to do.
void PhysicsScene::tearDown(ObjectEntry& entry) {
    if (entry.rigid) {
        dropConstraintsOf(*entry.rigid);  // a constraint holds the body: it goes first
        world_->removeRigidBody(entry.rigid.get());
        entry.rigid.reset();
    }
    // The compound points at the slots' shapes and the body at the compound, so they go in the
    // order body, compound, shapes.
    entry.compound.reset();
    for (int id : entry.colliders) {
        ColliderSlot& slot = slots_[static_cast<std::size_t>(id)];
        if (slot.own) {
            // Bodies asleep on a solid object would otherwise stay hanging where it was; a trigger
            // holds nothing up.
            if ((slot.own->getUserIndex2() & kFlagTrigger) == 0) wake_ = true;
            world_->removeCollisionObject(slot.own.get());
            slot.own.reset();
        }
        slot.shape.reset();
    }
}

}  // namespace qf

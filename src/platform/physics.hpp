#pragma once
// Physics as the game sees it: colliders, rigid bodies, triggers and ray casts. The engine
// runs it on Bullet; trigger events are collected during a step and delivered after it.
#include <limits>
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Every layer but "Ignore Raycast": the default mask of a ray cast.
inline constexpr int kDefaultRaycastLayers = ~(1 << layers::kIgnoreRaycast);
/// Every layer.
inline constexpr int kAllLayers = -1;

/// A collision shape on an object. Enabled and shown: it collides (or, as a trigger, reports).
class Collider : public Component {
public:
    Vec3 center{0.0f};      ///< local offset of the shape
    bool isTrigger = false; ///< reports enter and exit, never blocks

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<Collider>& t);

protected:
    /// The shape changed: the physics world rebuilds it on its next use.
    void shapeChanged();
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  ///< full extents, metres
    static void reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< metres
    static void reflect(TypeBuilder<SphereCollider>& t);
};

/// A capsule along the object's local Y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  ///< metres
    float height = 2.0f;  ///< total height including both caps, metres
    static void reflect(TypeBuilder<CapsuleCollider>& t);
};

/// Axes a rigid body may not move or turn along (bit flags, combinable).
namespace freeze {
inline constexpr int kPositionX = 1 << 0, kPositionY = 1 << 1, kPositionZ = 1 << 2;
inline constexpr int kRotationX = 1 << 3, kRotationY = 1 << 4, kRotationZ = 1 << 5;
inline constexpr int kRotation = kRotationX | kRotationY | kRotationZ;
}  // namespace freeze

/// Makes the object's colliders one simulated body. Without it, colliders are static
/// (or moved by their transform).
class Rigidbody : public Component {
public:
    float mass = 1.0f;          ///< kilograms
    bool isKinematic = false;   ///< moved by its transform, pushes others, is not pushed
    bool useGravity = true;
    int constraints = 0;        ///< freeze:: flags
    Vec3 velocity{0.0f};        ///< metres per second (read back after each step)

    /// An instant change of momentum (newton-seconds), at the centre of mass.
    void addImpulse(Vec3 impulse);
    /// An instant change of momentum at a world point.
    void addImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<Rigidbody>& t);
};

/// Ties the Rigidbody on its own object to `connectedBody` (or to the world where it stands,
/// when empty). The joint's frame is `anchor` and `axis` in the object's frame; its rest is
/// the pose both bodies have when the joint is made (when both have joined the physics world,
/// and again whenever either body is rebuilt or a joint field changes). The two jointed
/// bodies never collide. A joint between two kinematic bodies waits until one is simulated.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;  ///< the other body; empty: the world
    Vec3 anchor{0.0f};             ///< the pivot, in this object's frame (metres)
    Vec3 axis{1.0f, 0.0f, 0.0f};   ///< the joint's main axis, in this object's frame

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<Joint>& t);
};

/// Turns about `axis` only, within [lowerLimit, upperLimit] degrees when `useLimits` is set.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float lowerLimit = -90.0f;  ///< degrees from the rest pose
    float upperLimit = 90.0f;   ///< degrees from the rest pose
    static void reflect(TypeBuilder<HingeJoint>& t);
};

/// A ball joint whose swing away from `axis` stays inside a cone and whose twist about it is
/// limited: shoulders, hips, the neck.
class ConeTwistJoint : public Joint {
public:
    float swingLimit1 = 45.0f;  ///< degrees of swing about the frame's Z axis
    float swingLimit2 = 45.0f;  ///< degrees of swing about the frame's Y axis
    float twistLimit = 20.0f;   ///< degrees of twist about `axis`
    static void reflect(TypeBuilder<ConeTwistJoint>& t);
};

/// The same instant impulse on every Rigidbody of `root` and its shown descendants
/// (newton-seconds, at each centre of mass). Kinematic bodies ignore it.
void addImpulseInChildren(GameObject& root, Vec3 impulse);

/// What a ray hit.
struct RaycastHit {
    Ref<GameObject> object;
    Ref<Collider> collider;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

/// Queries of the physics world.
class Physics {
public:
    virtual ~Physics() = default;
    /// The nearest hit along the ray within `maxDistance`, on the layers of `layerMask`.
    /// Triggers are not hit.
    virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kDefaultRaycastLayers) = 0;
    /// Every hit along the ray, nearest first.
    virtual std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                               float maxDistance = std::numeric_limits<float>::infinity(),
                                               int layerMask = kDefaultRaycastLayers) = 0;
    /// The nearest hit whose object is not `ignore` or below it (none ignored when null): the
    /// first such hit of raycastAll, found without listing the hits behind it.
    virtual std::optional<RaycastHit> raycastPast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                  const GameObject* ignore) = 0;
    virtual Vec3 gravity() const = 0;
    virtual void setGravity(Vec3 gravity) = 0;
};

}  // namespace qf

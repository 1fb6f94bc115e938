#pragma once
// Bullet shapes for the engine's colliders: what a shape is built from, and building it with
// the object's world scale applied.
#include <array>
#include <memory>
#include <optional>

#include "platform/physics.hpp"

class btCollisionShape;

namespace qf {

enum class ShapeKind { Box, Sphere, Capsule };

/// What a collider's shape is built from. Compared bytewise at each sync: a change rebuilds it.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    bool isTrigger = false;
    /// center xyz, dimensions xyz (box size; sphere radius; capsule radius, height), world scale xyz
    std::array<float, 9> values{};

    Vec3 center() const { return {values[0], values[1], values[2]}; }
    Vec3 scale() const { return {values[6], values[7], values[8]}; }
    /// The centre in the object's frame, scaled: where the shape sits relative to the origin.
    Vec3 scaledCenter() const { return center() * scale(); }
};

bool sameShape(const ShapeKey& a, const ShapeKey& b);

/// The kind of a collider, or none for a plain Collider that names no shape.
std::optional<ShapeKind> shapeKindOf(const Collider& collider);

/// The key of `collider` (of kind `kind`) on an object of world scale `scale`.
ShapeKey shapeKeyOf(const Collider& collider, ShapeKind kind, Vec3 scale);

/// A Bullet shape for the key: sizes taken as magnitudes, never below a millimetre; a
/// capsule shorter than its two caps is a sphere.
std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& key);

}  // namespace qf

#pragma once
// Exact ray tests of our own against the round shapes colliders make (sphere, capsule), so
// that a ray cast need not run Bullet's iterative convex cast on each of them. Boxes stay
// with Bullet: its box is rounded at the edges by the shape's margin and the game's rays are
// pinned to its answers, but for the thin boxes its cast now and then misses outright.
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace qf {

/// Where a ray segment first meets a shape's surface.
struct ShapeRayHit {
    float fraction = 1.0f;  ///< along the segment, 0 at its start and 1 at its end
    btVector3 normal;       ///< the surface's outward unit normal there, in world space
};

/// The answer of exactRayTest: `handled` false for a shape it does not know (Bullet's own
/// test is then the one to use); else the hit, if the segment meets the shape.
struct ShapeRayResult {
    bool handled = false;
    std::optional<ShapeRayHit> hit;
};

/// Tests the segment `from`..`to` against `shape` placed at `transform`. A compound is not
/// handled here (its children are). A segment that starts inside the shape does not hit
/// it, as with Bullet's convex cast.
ShapeRayResult exactRayTest(const btCollisionShape& shape, const btTransform& transform, const btVector3& from,
                            const btVector3& to);

/// Where the segment `from`..`to` enters a box shape placed at `transform` when it passes
/// through the box's inner part (the box less its margin), for a ray Bullet's convex cast
/// missed: it misses thin boxes now and then. None for another shape, a segment that misses
/// the inner box or only grazes it, one that starts inside the box, or a hit beyond the
/// fraction `within`.
std::optional<ShapeRayHit> boxRayCrossing(const btCollisionShape& shape, const btTransform& transform,
                                          const btVector3& from, const btVector3& to, btScalar within = 1);

/// Bullet's rayTest over `world` with our exact tests: the broadphase finds the candidates,
/// `result.needsCollision` filters them, and they are tested nearest first (a nearest-hit
/// callback stops the walk once no candidate can come nearer; ties go to the broadphase's
/// order; a candidate whose bounds the ray misses is left out); spheres and capsules (also a
/// body's compound made of them only) by exactRayTest, any other shape by Bullet's own test.
/// Hits reach `result.addSingleResult` as Bullet's would (world-space normal; a compound's
/// child index in the shape info's triangle index).
void exactRayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);

}  // namespace qf

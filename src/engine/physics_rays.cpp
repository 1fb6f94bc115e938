// Ray casts on Bullet's broadphase and our exact shape tests, with the engine's layer mask and
// trigger rule as their filter.
#include "engine/physics_rays.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics_ray_shapes.hpp"

namespace qf {
namespace {
// An unbounded ray is this long, metres: far past any level, short enough for float fractions.
constexpr float kLongestRay = 100000.0f;

struct RawHit {
    const btCollisionObject* object = nullptr;
    int child = -1;  // compound child, for a body
    float fraction = 1.0f;
    btVector3 normal;
};

bool isWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &root) return true;
    }
    return false;
}

/// Filters by layer and trigger flag before any shape is tested; keeps the nearest or all hits.
class LayerRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    LayerRayCallback(int layerMask, std::vector<RawHit>* all) : mask_(static_cast<unsigned>(layerMask)), all_(all) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // for shapes not of ours: exact normals on round ones
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if ((object->getUserIndex2() & (kFlagTrigger | kFlagInert)) != 0) return false;
        // The layer is read live: an object moved to another layer counts from the next ray on.
        const auto* entry = static_cast<const ObjectEntry*>(object->getUserPointer());
        if (ignore_ != nullptr && isWithin(*entry->object, *ignore_)) return false;  // all of its colliders too
        return ((mask_ >> static_cast<unsigned>(layerOf(*entry->object))) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A compound (a body) names the child it hit in the shape info's triangle index.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        if (ignore_ != nullptr) {
            // A body's collider may sit on an ignored object below the body's own; a hit without
            // a collider is not one raycastAll would list either.
            const ColliderSlot* slot = scene_->slotOf(*result.m_collisionObject, child);
            if (slot == nullptr || isWithin(slot->collider->gameObject(), *ignore_)) return m_closestHitFraction;
        }
        RawHit hit{result.m_collisionObject, child, result.m_hitFraction, result.m_hitNormalLocal};
        if (!normalInWorldSpace) hit.normal = hit.object->getWorldTransform().getBasis() * hit.normal;
        m_collisionObject = result.m_collisionObject;
        if (all_ != nullptr) {
            all_->push_back(hit);
            return m_closestHitFraction;  // unchanged: farther hits still come
        }
        nearest = hit;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
    /// Looks past the colliders on `ignore` and below it.
    void lookPast(const PhysicsScene& scene, const GameObject* ignore) {
        scene_ = &scene;
        ignore_ = ignore;
    }
    RawHit nearest;

private:
    unsigned mask_;
    std::vector<RawHit>* all_;
    const PhysicsScene* scene_ = nullptr;
    const GameObject* ignore_ = nullptr;
};

struct RaySpan {
    btVector3 from, to;
    Vec3 origin, direction;
    float length = 0.0f;
};

std::optional<RaySpan> spanOf(Vec3 origin, Vec3 direction, float maxDistance) {
    const float length = glm::length(direction);
    if (!finite(origin) || !(length > 1e-6f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return std::nullopt;
    RaySpan span;
    span.origin = origin;
    span.direction = direction / length;
    span.length = std::min(maxDistance, kLongestRay);
    span.from = toBt(origin);
    span.to = toBt(origin + span.direction * span.length);
    return span;
}

std::optional<RaycastHit> toHit(const PhysicsScene& scene, const RaySpan& span, const RawHit& raw) {
    const ColliderSlot* slot = scene.slotOf(*raw.object, raw.child);
    if (slot == nullptr) return std::nullopt;
    RaycastHit hit;
    hit.collider = slot->ref;
    hit.object = Ref<GameObject>(&slot->collider->gameObject());
    hit.distance = raw.fraction * span.length;
    hit.point = span.origin + span.direction * hit.distance;
    const float n = raw.normal.length();
    hit.normal = n > 0.0f ? toVec3(raw.normal / n) : -span.direction;
    return hit;
}
}  // namespace

std::optional<RaycastHit> castNearest(const PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                      int layerMask, const GameObject* ignore) {
    const std::optional<RaySpan> span = spanOf(origin, direction, maxDistance);
    if (!span) return std::nullopt;
    LayerRayCallback callback(layerMask, nullptr);
    callback.lookPast(scene, ignore);
    exactRayTest(scene.world(), span->from, span->to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return toHit(scene, *span, callback.nearest);
}

std::vector<RaycastHit> castAll(const PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                                int layerMask) {
    const std::optional<RaySpan> span = spanOf(origin, direction, maxDistance);
    if (!span) return {};
    std::vector<RawHit> raw;
    LayerRayCallback callback(layerMask, &raw);
    exactRayTest(scene.world(), span->from, span->to, callback);
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    for (const RawHit& r : raw) {
        const ColliderSlot* slot = scene.slotOf(*r.object, r.child);
        if (auto hit = toHit(scene, *span, r); hit && slot != nullptr) hits.emplace_back(slot->serial, std::move(*hit));
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (auto& [serial, hit] : hits) out.push_back(std::move(hit));
    return out;
}

}  // namespace qf

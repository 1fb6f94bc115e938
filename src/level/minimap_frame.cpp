/*
 * Keeps the map camera above its parent, framed on the first shown level root. When lateUpdate
 * finds a different root than last time, it walks that object tree to measure the ground its
 * renderers cover, and keeps the box until the root changes. The box, the player's position and
 * the camera's size then give the centre, one axis at a time.
 */
#include "level/minimap_frame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/render.hpp"

namespace qf {

namespace {

// Straight down, with +Z at the top of the picture.
const Vec3 kLookingDown{90.0f, 0.0f, 0.0f};

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Scales are multiplied axis by axis, ignoring rotations between parents; addDrawn combines them
// the same way, so root and children agree.
Vec3 worldScaleOf(const GameObject& object) {
    Vec3 scale = object.transform().localScale;
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) scale *= up->transform().localScale;
    return scale;
}

// The corners of every renderer's box, seen from above, as the renderer places it.
void addDrawn(const GameObject& object, const Pose& pose, MapArea& area) {
    for (const auto& component : object.components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer == nullptr || !renderer->enabled()) continue;
        const Vec3 half = 0.5f * glm::abs(pose.scale * renderer->size);
        const Vec3 centre = pose.position + pose.rotation * (pose.scale * renderer->center);
        const glm::mat3 turn = glm::mat3_cast(pose.rotation);
        // The columns of turn are the box's own axes in world space. With half (2, 1, 1) turned 45
        // degrees about Y, reach.x is about 0.71 * 2 + 0.71 * 1 = 2.12.
        const Vec3 reach = glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z;
        area.add(Vec2(centre.x - reach.x, centre.z - reach.z));
        area.add(Vec2(centre.x + reach.x, centre.z + reach.z));
    }
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        const Transform& local = child->transform();
        const Pose placed{pose.position + pose.rotation * (pose.scale * local.localPosition),
                          pose.rotation * local.localRotation, pose.scale * local.localScale};
        addDrawn(*child, placed, area);
    }
}

float centreOnAxis(float low, float high, float player, float halfSize) {
    // This case also keeps clamp's bounds in order. With halfSize 15, an area 0..20 centres on 10,
    // while -10..30 holds the centre within 5..15.
    if (high - low <= 2.0f * halfSize) return 0.5f * (low + high);
    return std::clamp(player, low + halfSize, high - halfSize);
}

}  // namespace

void MapArea::add(Vec2 point) {
    // Growing from the empty box's 1 and -1 would take in ground near the origin that nothing
    // covers.
    if (empty()) {
        min = max = point;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

MapArea drawnArea(const GameObject& root) {
    MapArea area;
    addDrawn(root, Pose{root.worldPosition(), root.worldRotation(), worldScaleOf(root)}, area);
    return area;
}

Vec2 mapCentre(const MapArea& area, Vec2 player, float halfSize) {
    if (area.empty()) return player;
    return {centreOnAxis(area.min.x, area.max.x, player.x, halfSize),
            centreOnAxis(area.min.y, area.max.y, player.y, halfSize)};
}

void MinimapFrame::start() {
    if (gameObject().parent() == nullptr) {
        log::warning("MinimapFrame at {}: no parent to follow; the map camera stays where it is", gameObject().path());
    }
    if (gameObject().getComponent<Camera>() == nullptr) {
        log::warning("MinimapFrame at {}: no Camera on its object; it frames nothing", gameObject().path());
    }
}

void MinimapFrame::lateUpdate() {
    const GameObject* followed = gameObject().parent();
    if (followed == nullptr) return;
    GameObject* shownLevel = nullptr;
    for (const Ref<GameObject>& level : levels) {
        if (level && level->shown()) {
            shownLevel = level.get();
            break;
        }
    }
    // Forgetting the root makes a level that is hidden and shown again get measured afresh.
    if (shownLevel == nullptr) {
        measured_ = nullptr;
        area_ = MapArea{};
    } else if (measured_.get() != shownLevel) {
        measured_ = shownLevel;
        area_ = drawnArea(*shownLevel);
        // An empty box must stay empty: a margin of 1 would turn its 1 and -1 into 0 and 0, which
        // counts as a point at the origin.
        if (!area_.empty()) {
            area_.min -= Vec2(margin);
            area_.max += Vec2(margin);
        }
    }
    const Camera* camera = gameObject().getComponent<Camera>();
    const float halfSize = camera != nullptr ? camera->orthographicSize : 0.0f;
    const Vec3 player = followed->worldPosition();
    const Vec2 centre = mapCentre(area_, Vec2(player.x, player.z), halfSize);
    // World setters are needed because the camera is a child of the player and would otherwise
    // turn with them.
    gameObject().setWorldPosition(Vec3(centre.x, player.y + height, centre.y));
    gameObject().setWorldRotation(eulerDegrees(kLookingDown));
}

void MinimapFrame::reflect(TypeBuilder<MinimapFrame>& t) {
    t.field("levels", &MinimapFrame::levels).field("height", &MinimapFrame::height).field("margin", &MinimapFrame::margin);
}

}  // namespace qf

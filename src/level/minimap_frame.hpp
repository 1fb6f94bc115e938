#pragma once
// Frames the minimap on the play area. The map camera hangs on the player; this keeps it
// straight above, looking down with the level's +Z at the top of the map (the map does not
// turn: the player's marker points where they look), and slides it so the view stays on the
// shown level: an area narrower than the view is centred, a larger one is followed with
// the view's edge stopping at the area's edge, so no part of the map shows empty ground
// while some of the level is out of sight.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// A box on the ground (x, z), metres; empty when min > max.
struct MapArea {
    Vec2 min{1.0f, 1.0f};
    Vec2 max{-1.0f, -1.0f};

    bool empty() const { return min.x > max.x || min.y > max.y; }
    /// Grows the box to hold `point`.
    void add(Vec2 point);
};

/// The ground the shown MeshRenderers under `root` (itself included) cover, from above.
MapArea drawnArea(const GameObject& root);

/// Where a square map view `halfSize` metres from its centre to each edge centres to show
/// `player` in `area`: on each axis the area's middle when the area is no wider than the
/// view, else the player's place kept `halfSize` inside the area's edges. An empty area
/// centres on the player.
Vec2 mapCentre(const MapArea& area, Vec2 player, float halfSize);

class MinimapFrame : public Component {
public:
    std::vector<Ref<GameObject>> levels;  ///< level roots; the first shown one is the play area
    float height = 20.0f;  ///< metres above the followed object (the camera's parent)
    float margin = 1.0f;   ///< metres of ground kept in view around the area

    /// Warns when there is no object to follow (no parent) or no Camera beside it.
    void start() override;
    /// Places the camera after the player moved this frame.
    void lateUpdate() override;
    static void reflect(TypeBuilder<MinimapFrame>& t);

private:
    Ref<GameObject> measured_;  // the level root `area_` was measured on
    MapArea area_;
};

}  // namespace qf

#pragma once
// The autoplay bot's map of a level: a grid of 1 m cells on the player's height, with a
// passage between two neighbouring cells wherever the player's body fits through (found by
// ray casts against the level's static colliders, enemies left out because they move). The
// bot walks along the shortest grid path toward an enemy it cannot see.
#include <optional>
#include <vector>

#include "platform/math.hpp"

namespace qf {

class GameObject;
class Physics;

class WalkGrid {
public:
    static constexpr float kCell = 1.0f;      ///< metres per cell side
    static constexpr float kClearance = 0.4f; ///< half the body width the passages must leave free
    static constexpr int kMaxCells = 250;     ///< per side: a level larger than 250 m is cut to that

    /// Maps the rectangle from `low` to `high` (x and z; y is the walking height), casting
    /// rays past `ignore` (the player).
    void build(Physics& physics, Vec3 low, Vec3 high, const GameObject* ignore);
    /// True once build() has run.
    bool built() const { return !east_.empty(); }
    /// Forgets the map (a new level).
    void clear();
    /// The point to walk to next on the shortest path from `from` to `to`, or nothing when
    /// either lies off the map or no path joins them.
    std::optional<Vec3> nextWaypoint(Physics& physics, Vec3 from, Vec3 to, const GameObject* ignore) const;

private:
    std::optional<int> cellAt(Vec3 p) const;
    Vec3 centre(int cell) const;
    bool passage(Physics& physics, Vec3 a, Vec3 b, const GameObject* ignore) const;
    std::vector<int> path(int from, int to) const;
    /// path(), remembered for the last pair of cells asked (the map does not change once built).
    const std::vector<int>& pathOf(int from, int to) const;

    Vec3 origin_{0.0f};
    int width_ = 0;   // cells along x
    int depth_ = 0;   // cells along z
    std::vector<bool> east_;   // cell -> its +x neighbour is reachable
    std::vector<bool> north_;  // cell -> its +z neighbour is reachable
    mutable int pathFrom_ = -1, pathTo_ = -1;  // the last path asked for, and its cells
    mutable std::vector<int> pathCells_;
};

}  // namespace qf

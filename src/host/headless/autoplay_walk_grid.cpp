// The walk grid: passages by ray casts, paths by breadth-first search (the same order every run).
#include "host/headless/autoplay_walk_grid.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/kit_queries.hpp"
#include "platform/physics.hpp"

namespace qf {
namespace {

// Static geometry only: enemies walk about, so they never close a passage of the map.
constexpr int kWalkLayers = kDefaultRaycastLayers & ~(1 << layers::kEnemy);
constexpr int kWaypointLookAhead = 4;  // path cells the bot may cut across when the way is clear

bool isClear(Physics& physics, Vec3 from, Vec3 to, const GameObject* ignore) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Coinciding points have no direction, and the division below would produce NaN.
    if (length < 1e-4f) return true;
    return !kit::raycastPast(physics, from, d / length, length, kWalkLayers, ignore);
}

}  // namespace

void WalkGrid::clear() {
    east_.clear();
    north_.clear();
    width_ = depth_ = 0;
    pathFrom_ = pathTo_ = -1;
}

void WalkGrid::build(Physics& physics, Vec3 low, Vec3 high, const GameObject* ignore) {
    origin_ = Vec3(std::floor(low.x), low.y, std::floor(low.z));
    width_ = std::clamp(static_cast<int>(std::ceil((high.x - origin_.x) / kCell)) + 1, 1, kMaxCells);
    depth_ = std::clamp(static_cast<int>(std::ceil((high.z - origin_.z) / kCell)) + 1, 1, kMaxCells);
    const auto cells = static_cast<std::size_t>(width_ * depth_);
    pathFrom_ = pathTo_ = -1;
    east_.assign(cells, false);
    north_.assign(cells, false);
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const int cell = z * width_ + x;
            const Vec3 c = centre(cell);
            if (x + 1 < width_) east_[static_cast<std::size_t>(cell)] = passage(physics, c, centre(cell + 1), ignore);
            if (z + 1 < depth_) north_[static_cast<std::size_t>(cell)] = passage(physics, c, centre(cell + width_), ignore);
        }
    }
}

// a and b must differ, since normalizing a zero vector gives NaN.
bool WalkGrid::passage(Physics& physics, Vec3 a, Vec3 b, const GameObject* ignore) const {
    // Both ways along the middle (a ray that starts inside a box does not see that box), and
    // along both flanks of the body.
    const Vec3 along = glm::normalize(b - a);
    // A quarter turn in the ground plane: along (1, 0, 0) gives (0, 0, 1), scaled to the
    // clearance.
    const Vec3 side = Vec3(-along.z, 0.0f, along.x) * kClearance;
    const Vec3 reach = along * kClearance;
    return isClear(physics, a, b + reach, ignore) && isClear(physics, b, a - reach, ignore) &&
           isClear(physics, a + side, b + side + reach, ignore) && isClear(physics, a - side, b - side + reach, ignore);
}

std::optional<int> WalkGrid::cellAt(Vec3 p) const {
    // A plain cast would round -0.5 to 0 and put a point just outside the map into column 0.
    const int x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
    const int z = static_cast<int>(std::floor((p.z - origin_.z) / kCell));
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return std::nullopt;
    // Row by row: with width 10, x 3 and z 2 give cell 23, which centre splits back into 3 and 2.
    return z * width_ + x;
}

Vec3 WalkGrid::centre(int cell) const {
    const int x = cell % width_;
    const int z = cell / width_;
    return Vec3(origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y,
                origin_.z + (static_cast<float>(z) + 0.5f) * kCell);
}

std::vector<int> WalkGrid::path(int from, int to) const {
    std::vector<int> previous(east_.size(), -1);
    // The breadth-first queue: every cell joins it once, so a list read from the front will do.
    std::vector<int> open{from};
    open.reserve(east_.size());
    previous[static_cast<std::size_t>(from)] = from;
    for (std::size_t head = 0; head < open.size() && previous[static_cast<std::size_t>(to)] < 0; ++head) {
        const int cell = open[head];
        const int x = cell % width_;
        const std::array<std::pair<int, bool>, 4> steps = {{
            {cell + 1, x + 1 < width_ && east_[static_cast<std::size_t>(cell)]},
            {cell - 1, x > 0 && east_[static_cast<std::size_t>(cell - 1)]},
            {cell + width_, cell + width_ < static_cast<int>(north_.size()) && north_[static_cast<std::size_t>(cell)]},
            {cell - width_, cell - width_ >= 0 && north_[static_cast<std::size_t>(cell - width_)]},
        }};
        for (const auto& [next, allowed] : steps) {
            if (!allowed || previous[static_cast<std::size_t>(next)] >= 0) continue;
            previous[static_cast<std::size_t>(next)] = cell;
            open.push_back(next);
        }
    }
    std::vector<int> cells;
    if (previous[static_cast<std::size_t>(to)] < 0) return cells;
    for (int cell = to; cell != from; cell = previous[static_cast<std::size_t>(cell)]) cells.push_back(cell);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

const std::vector<int>& WalkGrid::pathOf(int from, int to) const {
    if (from != pathFrom_ || to != pathTo_) {
        pathCells_ = path(from, to);
        pathFrom_ = from;
        pathTo_ = to;
    }
    return pathCells_;
}

std::optional<Vec3> WalkGrid::nextWaypoint(Physics& physics, Vec3 from, Vec3 to, const GameObject* ignore) const {
    const std::optional<int> start = cellAt(from);
    const std::optional<int> goal = cellAt(to);
    if (!start || !goal) return std::nullopt;
    if (*start == *goal) return to;
    const std::vector<int>& cells = pathOf(*start, *goal);
    if (cells.empty()) return std::nullopt;
    // The farthest of the next few cells that the body reaches in a straight line.
    const int last = std::min<int>(kWaypointLookAhead, static_cast<int>(cells.size())) - 1;
    for (int i = last; i > 0; --i) {
        const Vec3 point = centre(cells[static_cast<std::size_t>(i)]);
        if (passage(physics, Vec3(from.x, origin_.y, from.z), point, ignore)) return point;
    }
    return centre(cells.front());
}

}  // namespace qf

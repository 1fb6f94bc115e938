/*
 * Answers questions about a mission level from constant tables, a formula and a few comparisons.
 * The functions that index a table by level first check the number, return an empty optional when
 * it is out of range, and only then turn it into a row. The others search short lists or ranges
 * and fall back to a fixed answer. Nothing here changes at run time, so the functions can be
 * called in any order.
 */
#include "level/mission_tables.hpp"

#include <algorithm>
#include <array>

#include "state/stored_keys.hpp"

namespace qf::mission {
namespace {

// Level 1 maps to row 0 and level 30 to row 29. The caller must check the level first, because
// level 0 would become -1 and wrap to a huge unsigned index.
constexpr std::size_t row(int levelNumber) { return static_cast<std::size_t>(levelNumber - 1); }

// Row n - 1 is level n. "02:30" and "02:00" on levels 18 and 19 are as designed.
constexpr std::array<Objectives, keys::kLevelTotal> kObjectives = {{
    {"Target Time->4:30", "Over 60% HP"},   {"Over 60% HP", "3 HeadShots"},
    {"Target Time->3:30", "4 HeadShots"},   {"Target Time->3:00", "Over 55% HP"},
    {"Over 50% HP", "4 HeadShots"},         {"Over 60% HP", "4 HeadShots"},
    {"Target Time->2:30", "Over 60% HP"},   {"Over 60% HP", "5 HeadShots"},
    {"Target Time->2:30", "5 HeadShots"},   {"Over 60% HP", "5 HeadShots"},
    {"Target Time->3:30", "Over 40% HP"},   {"Target Time->2:30", "5 HeadShots"},
    {"Target Time->3:30", "Over 40% HP"},   {"Target Time->4:00", "Over 40% HP"},
    {"Target Time->3:30", "5 HeadShots"},   {"Target Time->3:00", "Over 40% HP"},
    {"5 HeadShots", "Over 35% HP"},         {"Target Time->02:30", "5 HeadShots"},
    {"Target Time->02:00", "Over 30% HP"},  {"Target Time->2:00", "4 HeadShots"},
    {"Target Time->2:30", "5 HeadShots"},   {"Target Time->2:00", "Over 30% HP"},
    {"Target Time->2:30", "6 HeadShots"},   {"Target Time->2:00", "Over 30% HP"},
    {"Target Time->2:00", "6 HeadShots"},   {"Target Time->2:30", "Over 30% HP"},
    {"Target Time->2:30", "7 HeadShots"},   {"Target Time->2:30", "Over 20% HP"},
    {"Target Time->3:30", "8 HeadShots"},   {"Target Time->3:30", "Over 20% HP"},
}};

// Position decides the level: the 13th entry, 300, belongs to level 13. Too many entries fail to
// compile, but a missing one is filled with 0 at the end and shifts the levels after the gap.
constexpr std::array<int, keys::kLevelTotal> kTimeBudgets = {
    180, 180, 200, 200, 220, 230, 230, 250, 250, 250, 250, 250, 300, 400, 400,
    450, 450, 450, 450, 450, 450, 450, 450, 500, 600, 600, 600, 600, 600, 600,
};

constexpr std::array<MissionReward, keys::kLevelTotal> kRewards = {{
    {150, 5},  {170, 7},  {150, 10}, {170, 12}, {200, 14}, {210, 16}, {220, 18}, {230, 20},
    {240, 21}, {250, 22}, {260, 24}, {270, 26}, {280, 28}, {290, 30}, {300, 32}, {310, 34},
    {320, 36}, {330, 38}, {340, 40}, {350, 42}, {360, 44}, {370, 46}, {380, 48}, {390, 50},
    {400, 52}, {410, 54}, {420, 56}, {430, 58}, {450, 60}, {500, 70},
}};

// Star rules: level 1 grades time and health, every other level health and head shots.
constexpr float kLevel1TimeLimit = 270.0f;  // seconds used
// Health is compared as a percentage from 0 to 100, not as a fraction. These limits hold for every
// level graded on them; the objective lines above are display text and do not feed the star rules.
constexpr float kHealthPercent = 60.0f;
constexpr int kHeadShotsNeeded = 3;

// Both ends of the range are inclusive.
struct GateRow {
    int fromLevel;
    int toLevel;
    Gate gate;
};
// The ranges must not overlap, since the first match wins. A row's gate looks back at an earlier
// block: on level 14, the stars of the block starting at level 1 must reach 22.
constexpr GateRow kGates[] = {
    {1, 9, {0, 0, true}},
    {10, 19, {1, 22, true}},
    {20, 29, {11, 23, true}},  // 23, not 22, as designed
};

constexpr int kRatingLevels[] = {3, 8, 15, 22, 28};
constexpr int kDayLevels[] = {2, 5, 8, 12, 23};
constexpr int kNightLevels[] = {10, 15, 18, 25, 27};

// The ambient sound per level: 1, 2 or 3.
constexpr std::array<int, keys::kLevelTotal> kAmbientSounds = {
    1, 2, 3, 2, 1, 3, 2, 1, 2, 3, 2, 1, 3, 2, 1, 2, 3, 2, 1, 3, 2, 1, 2, 3, 2, 1, 3, 2, 3, 2,
};

// The array's length is deduced, so a level can be added to a list without updating a count.
template <std::size_t N>
constexpr bool listed(const int (&levels)[N], int levelNumber) {
    return std::find(std::begin(levels), std::end(levels), levelNumber) != std::end(levels);
}

}  // namespace

// The integer division raises the total on every odd level from 3 on: level 4 gives 5 / 2 + 1 = 3
// and level 5 gives 6 / 2 + 1 = 4. The mission-totals content rule holds scenes to this figure, so
// changing the formula means changing the enemy groups too.
std::optional<int> enemyTotal(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return (levelNumber + 1) / 2 + 1;
}

std::optional<Objectives> objectives(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return kObjectives[row(levelNumber)];
}

std::optional<int> timeBudget(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return kTimeBudgets[row(levelNumber)];
}

std::optional<MissionReward> reward(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return kRewards[row(levelNumber)];
}

// The limits are inclusive: on level 1, a run of exactly 270 seconds with 60% health earns both
// stars. On level 7, 59% health and 3 head shots earn the third star without the second, because
// each is judged on its own.
StarsEarned starsEarned(int levelNumber, const RunResult& run) {
    // Written as plain comparisons: each is false when a side is not a number.
    if (levelNumber == 1) return {run.timeUsed <= kLevel1TimeLimit, run.healthP >= kHealthPercent};
    // A number outside 1..30 earns neither star.
    if (!keys::isLevelNumber(levelNumber)) return {};
    return {run.healthP >= kHealthPercent, run.headShots >= kHeadShotsNeeded};
}

// Returns only the rule; summing the stars and comparing them is left to the caller. Level 9 gives
// an open gate with no sum, level 20 asks for 23 stars from the block starting at 11, and level 30
// gives the default gate, which does not open.
Gate nextLevelGate(int levelNumber) {
    for (const GateRow& gateRow : kGates) {
        if (levelNumber >= gateRow.fromLevel && levelNumber <= gateRow.toLevel) return gateRow.gate;
    }
    // Below 1 the first row's rule holds (advance), from 30 on Next only leaves.
    return levelNumber < 1 ? kGates[0].gate : Gate{};
}

// No range check is needed, as a number outside 1..30 is simply not in the list.
bool offersRating(int levelNumber) { return listed(kRatingLevels, levelNumber); }

// The day and night lists share no level, so the order of the two tests does not matter. Keep them
// apart when editing, or day would win.
Lighting lighting(int levelNumber) {
    if (listed(kDayLevels, levelNumber)) return Lighting::Day;
    if (listed(kNightLevels, levelNumber)) return Lighting::Night;
    return Lighting::Either;
}

std::optional<int> ambientSound(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return kAmbientSounds[row(levelNumber)];
}

}  // namespace qf::mission

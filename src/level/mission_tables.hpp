#pragma once
// The fixed per-level tables of mission mode: enemy totals, objective lines, time budgets,
// rewards, the star rules, the next-level gate, the rating levels, the day and night levels
// and the ambient sound of each level. Each is a constexpr table read by one function; a
// number outside 1..30 matches no row.
#include <optional>
#include <string_view>

namespace qf::mission {

/// Enemies of mission level n: (n + 1) / 2 rounded down, plus 1 (levels 1 and 2: 2, 29 and 30: 16).
std::optional<int> enemyTotal(int levelNumber);

/// The two written objective lines of a mission level (shown under "Mission Complete").
struct Objectives {
    std::string_view mission2;
    std::string_view mission3;
};
/// The objective lines of level n, as the design lists them (display text only).
std::optional<Objectives> objectives(int levelNumber);
/// The first objective line of every level.
inline constexpr std::string_view kMissionComplete = "Mission Complete";

/// The countdown's time budget of level n, in seconds.
std::optional<int> timeBudget(int levelNumber);

/// What winning a mission level pays.
struct MissionReward {
    int cash = 0;
    int gold = 0;
};
/// The cash and gold of level n.
std::optional<MissionReward> reward(int levelNumber);

/// What the star rules look at when a mission is won.
struct RunResult {
    float timeUsed = 0.0f;  ///< seconds of the budget used
    float healthP = 0.0f;   ///< player health as a percentage of the maximum; may be not a number
    int headShots = 0;      ///< "HeadShots"
};
/// Stars 2 and 3 earned by a run of level n (1..30); a comparison with not-a-number is false.
struct StarsEarned {
    bool star2 = false;
    bool star3 = false;
};
StarsEarned starsEarned(int levelNumber, const RunResult& run);

/// The next-level gate of OnWinNext for level L.
struct Gate {
    int firstLevel = 0;  ///< first level of the block of ten whose star keys are summed; 0 = no sum
    int minimumStars = 0;
    bool opens = false;  ///< false: Next only leaves (levels 30 and up)
};
/// The gate of level L: L <= 9 always open, 10..19 need 22 stars of levels 1..10, 20..29
/// need 23 stars of levels 11..20, 30 and later never advance.
Gate nextLevelGate(int levelNumber);

/// True on the levels that may offer the rating panel (3, 8, 15, 22, 28).
bool offersRating(int levelNumber);

/// Which camera a level keeps.
enum class Lighting { Either, Day, Night };
/// Day levels 2, 5, 8, 12, 23; night levels 10, 15, 18, 25, 27; every other: either.
Lighting lighting(int levelNumber);

/// The ambient sound object of level n: 1, 2 or 3 (`sound1` .. `sound3`), nothing outside 1..30.
std::optional<int> ambientSound(int levelNumber);

}  // namespace qf::mission

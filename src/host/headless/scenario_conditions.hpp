#pragma once
// Checking scenario conditions against the running game.
#include <string>

#include "host/session/game_session.hpp"
#include "host/headless/scenario_kits.hpp"
#include "host/headless/scenario_script.hpp"

namespace qf {

/// Floats compare equal within this much.
inline constexpr double kFloatTolerance = 1e-4;

/// Whether a condition holds, and what was seen, for the failure message.
struct ConditionResult {
    bool holds = false;
    std::string seen;          ///< "500", "/Canvas/Win is hidden", "no active, enabled Text ..."
    bool unavailable = false;  ///< needs a kit that is not wired in: fails at once, even in `until`
};

/// Checks `condition` now.
ConditionResult evaluateCondition(const Condition& condition, const GameSession& session, const ScenarioKits& kits);

/// `seen OP expected`: ints exactly, floats within kFloatTolerance, bools by == and !=,
/// texts by their order; values of different kinds never compare true.
bool compareLiterals(const Literal& seen, CompareOp op, const Literal& expected);

/// A literal as a message shows it (texts in quotes, floats as the engine's floats).
std::string formatLiteral(const Literal& value);

}  // namespace qf

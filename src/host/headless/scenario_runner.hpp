#pragma once
// Running a parsed scenario on a game session, frame by frame on the virtual clock.
#include <optional>
#include <string>

#include "host/headless/scenario_clock.hpp"
#include "host/session/game_session.hpp"
#include "host/headless/scenario_kits.hpp"
#include "host/headless/scenario_script.hpp"

namespace qf {

class ScenarioRunner {
public:
    /// `frameTime` is the real frame time of the virtual clock, in seconds (> 0); `localClock`
    /// is the date and time the session's game reads, moved on by each frame's real time.
    ScenarioRunner(GameSession& session, const ScenarioScript& script, double frameTime, ScenarioClock& localClock,
                   ScenarioKits kits = {});

    /// Runs every command in order; the first failure as "FILE:LINE: what failed", or
    /// nothing when the whole script passed.
    std::optional<std::string> run();

    /// Virtual real seconds that have passed since the run began.
    double clock() const { return clock_; }

private:
    // Each returns what went wrong, or an empty text.
    std::string execute(const Command& command);
    std::string load(const Command& command);
    std::string loadNamed(const Command& command);
    std::string loadIndex(int buildIndex, const std::string& what);
    std::string tap();
    std::string frames(int count);
    std::string wait(double seconds);
    std::string until(const Command& command);
    std::string call(const Command& command);
    std::string press(const Command& command);
    std::string slide(const Command& command);
    std::string showOrHide(const Command& command);
    std::string storeSet(const Command& command);
    std::string kit(const Command& command);
    std::string expect(const Command& command);
    /// Runs one frame; fails once the application has quit.
    std::string advance();

    GameSession& session_;
    const ScenarioScript& script_;
    double frameTime_;
    ScenarioClock& localClock_;
    ScenarioKits kits_;
    double clock_ = 0.0;
};

}  // namespace qf

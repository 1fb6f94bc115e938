#pragma once
// The on-screen countdown of a mission level. At its start it looks up the level's time
// budget, stores it under "Time" for the win panel and counts down in scaled time, showing
// minutes and seconds ("2:59") every 0.2 s until the time is used up, when the text freezes.
// Its state is process-wide: it outlives the level scene, and only a new level start resets it.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

/// The countdown's state shared by the whole run of the application.
struct CountDownState {
    float timeLeft = 300.0f;  ///< seconds remaining
    bool stop = true;         ///< the countdown is not running
    bool finalState = false;  ///< set once the countdown has been seen stopped
};

class CountDown : public Component {
public:
    /// Process-wide: lives across scene loads, reset only by startTimer.
    static inline CountDownState shared;

    float minutes = 0.0f;  ///< whole minutes left, as shown
    float seconds = 0.0f;  ///< seconds within the minute, as shown
    Ref<Text> text;        ///< scene data: where the countdown is shown

    /// For a level 1..30: startTimer(budget) and "Time" := budget; else nothing.
    void start() override;
    /// One countdown step.
    void update() override;

    /// Runs the countdown from `budgetSeconds`: one step at once, then the display routine.
    void startTimer(float budgetSeconds);
    /// Shows the time every 0.2 s of scaled time until the countdown stops.
    Routine updateRoutine();

    static void reflect(TypeBuilder<CountDown>& t);

private:
    void step();
};

/// "M:SS" of a countdown display: minutes as a whole number, seconds with at least two
/// digits, both rounded half away from zero (59.0 -> "59", 7.5 -> "08").
std::string countDownText(float minutes, float seconds);

}  // namespace qf

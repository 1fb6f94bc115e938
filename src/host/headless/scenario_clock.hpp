#pragma once
// The date and time a scenario run reports to the game: it starts at 2026-01-01 12:00:00,
// moves on with the real time of each frame, and a script sets it or moves it at will.
#include "platform/clock.hpp"

namespace qf {

class ScenarioClock final : public Clock {
public:
    /// 2026-01-01 12:00:00, where every run starts.
    static LocalSeconds start();

    LocalSeconds now() const override;
    /// From now on the clock reads `moment`, and moves on from there.
    void set(LocalSeconds moment);
    /// Moves the clock by `seconds` (negative: back); frames add their real time this way.
    void advance(double seconds);

private:
    LocalSeconds whole_ = start();
    double fraction_ = 0.0;  ///< seconds past `whole_`, 0 <= fraction < 1 (frame times add up here)
};

}  // namespace qf

// The scenario's clock: whole seconds plus the part of a second that frames have added.
#include "host/headless/scenario_clock.hpp"

#include <cmath>

namespace qf {
namespace {

// Summed frame times (thirty of 1/30 s) land a hair short of a whole second.
constexpr double kFrameSumEpsilon = 1e-6;

}  // namespace

LocalSeconds ScenarioClock::start() { return *toLocalSeconds({2026, 1, 1, 12, 0, 0}); }

LocalSeconds ScenarioClock::now() const { return whole_; }

void ScenarioClock::set(LocalSeconds moment) {
    whole_ = moment;
    fraction_ = 0.0;
}

void ScenarioClock::advance(double seconds) {
    const double total = fraction_ + seconds;
    const double whole = std::floor(total + kFrameSumEpsilon);
    whole_ += static_cast<LocalSeconds>(whole);
    fraction_ = total - whole;
    if (fraction_ < 0.0) fraction_ = 0.0;
}

}  // namespace qf

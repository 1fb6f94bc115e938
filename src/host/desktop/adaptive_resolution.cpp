// Stepping the view's scale by the running average of frame times.
#include "host/desktop/adaptive_resolution.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

// The tuning is repaired before the start scale is snapped, because snapped() divides by the step
// and clamps to the floor; a non-finite floor becomes 1, which pins the scale at 1.
AdaptiveResolution::AdaptiveResolution(float startScale, AdaptiveResolutionTuning tuning) : tuning_(tuning) {
    tuning_.floor = std::clamp(std::isfinite(tuning_.floor) ? tuning_.floor : 1.0f, 0.05f, 1.0f);
    tuning_.step = std::isfinite(tuning_.step) && tuning_.step > 0.0f ? tuning_.step : 0.1f;
    scale_ = snapped(startScale);
    hold_ = tuning_.holdFrames;
}

float AdaptiveResolution::snapped(float scale) const {
    if (!std::isfinite(scale)) return 1.0f;
    // With step 0.1, 0.73 is 2.7 steps below 1, rounds to 3 and gives 0.7.
    const float clamped = std::clamp(scale, tuning_.floor, 1.0f);
    // Steps count down from 1, so 1 is always one of them and the floor is the last.
    const float steps = std::round((1.0f - clamped) / tuning_.step);
    return std::max(1.0f - steps * tuning_.step, tuning_.floor);
}

bool AdaptiveResolution::observe(double seconds, double budget) {
    if (!std::isfinite(seconds) || !std::isfinite(budget) || seconds < 0.0 || budget <= 0.0) return false;
    const double sample = std::min(seconds, budget * tuning_.spikeCap);
    average_ = averaging_ ? average_ + tuning_.smoothing * (sample - average_) : sample;
    averaging_ = true;
    // The ring takes every valid frame uncapped, even while settling, so a trial's medians have
    // their data.
    recent_[recentNext_] = seconds;
    recentNext_ = (recentNext_ + 1) % kRecent;
    recentCount_ = std::min(recentCount_ + 1, kRecent);
    held_ = std::max(held_ - 1, 0);
    // With settleFrames at 30 the 30th frame after a step is judged, just when the ring holds only
    // frames drawn since it.
    if (settling_ > 0 && --settling_ > 0) return false;
    if (trialFrom_ > 0.0f) return judgeTrial();
    over_ = average_ > budget ? over_ + 1 : 0;
    const float up = std::min(scale_ + tuning_.step, 1.0f);
    // From 0.5 to 0.6 the pixels grow by 0.36 / 0.25 = 1.44, so the average must be under 0.85 /
    // 1.44, about 0.59 of the budget.
    const double grown = average_ * (up * up) / (scale_ * scale_);
    under_ = up > scale_ && grown < budget * tuning_.headroom ? under_ + 1 : 0;
    if (over_ >= tuning_.overFrames) return stepDown();
    if (under_ >= tuning_.underFrames) return change(snapped(up));
    return false;
}

bool AdaptiveResolution::stepDown() {
    const float down = snapped(scale_ - tuning_.step);
    if (down >= scale_ || (held_ > 0 && down < heldAt_)) {  // at the floor, or tried lately in vain
        // Another full run of overFrames must pass before the next attempt.
        over_ = 0;
        return false;
    }
    trialFrom_ = scale_;
    trialBefore_ = recentMedian();
    return change(down);
}

bool AdaptiveResolution::judgeTrial() {
    const float from = trialFrom_;
    // Cleared first, so that the step back below is not judged as a trial itself.
    trialFrom_ = 0.0f;
    // With leastGain 0.03, a median of 20 ms before the step must fall to 19.4 ms or less.
    if (recentMedian() <= trialBefore_ * (1.0 - tuning_.leastGain)) {
        hold_ = tuning_.holdFrames;
        return false;
    }
    heldAt_ = from;
    held_ = hold_;
    hold_ = std::min(hold_ * 2, tuning_.longestHold);
    return change(from);
}

double AdaptiveResolution::recentMedian() const {
    // Sorting works on a copy, since the ring's order marks which frame is overwritten next.
    std::array<double, kRecent> sorted = recent_;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(recentCount_);
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(recentCount_ / 2);
    std::nth_element(sorted.begin(), middle, end);
    return recentCount_ > 0 ? *middle : 0.0;
}

bool AdaptiveResolution::change(float to) {
    over_ = 0;
    under_ = 0;
    // An unchanged scale starts no settling and reports no change, though both runs restart.
    if (to == scale_) return false;
    scale_ = to;
    settling_ = tuning_.settleFrames;
    return true;
}

}  // namespace qf

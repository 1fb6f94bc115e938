// Stepping the view's scale by the running average of frame times.
#include "host/desktop/adaptive_resolution.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

AdaptiveResolution::AdaptiveResolution(float startScale, AdaptiveResolutionTuning tuning) : tuning_(tuning) {
    tuning_.floor = std::clamp(std::isfinite(tuning_.floor) ? tuning_.floor : 1.0f, 0.05f, 1.0f);
    tuning_.step = std::isfinite(tuning_.step) && tuning_.step > 0.0f ? tuning_.step : 0.1f;
    scale_ = snapped(startScale);
}

float AdaptiveResolution::snapped(float scale) const {
    if (!std::isfinite(scale)) return 1.0f;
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
    if (settling_ > 0) {
        --settling_;
        return false;
    }
    over_ = average_ > budget ? over_ + 1 : 0;
    const float up = std::min(scale_ + tuning_.step, 1.0f);
    const double grown = average_ * (up * up) / (scale_ * scale_);
    under_ = up > scale_ && grown < budget * tuning_.headroom ? under_ + 1 : 0;
    if (over_ >= tuning_.overFrames) return change(snapped(scale_ - tuning_.step));
    if (under_ >= tuning_.underFrames) return change(snapped(up));
    return false;
}

bool AdaptiveResolution::change(float to) {
    over_ = 0;
    under_ = 0;
    if (to == scale_) return false;
    scale_ = to;
    settling_ = tuning_.settleFrames;
    return true;
}

}  // namespace qf

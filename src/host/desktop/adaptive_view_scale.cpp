// The adaptive resolution's stored switch and scale.
#include "host/desktop/adaptive_view_scale.hpp"

#include <cmath>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {

namespace {
constexpr int kSwitchedOff = 1;
// No real scale can equal this, as the controller's floor is at least 0.05.
constexpr float kNeverStored = 0.0f;
}  // namespace

// The stored scale is read on the first call only, but the switch on each call, so it takes effect
// at the next frame. While off, the controller keeps its scale and resumes from it.
float AdaptiveViewScale::frameScale(const SettingsStore& store) {
    if (!started_) {
        started_ = true;
        controller_ = AdaptiveResolution(readScale(store), controller_.tuning());
    }
    on_ = readSwitch(store);
    return on_ ? controller_.scale() : 1.0f;
}

void AdaptiveViewScale::frameDrawn(SettingsStore& store, double seconds, double budget) {
    // on_ begins true, so started_ is what keeps a frame reported before the first frameScale()
    // from overwriting the stored scale.
    if (!on_ || !started_) return;
    if (controller_.observe(seconds, budget)) store.setFloat(keys::kAdaptiveResolutionScale, controller_.scale());
}

bool AdaptiveViewScale::readSwitch(const SettingsStore& store) {
    const int value = store.getInt(keys::kAdaptiveResolutionOff);
    if (value == kSwitchedOff) return false;
    if (value != 0 && value != loggedSwitch_) {
        log::warning("\"{}\" reads {}, neither 0 nor 1: the adaptive resolution stays on", keys::kAdaptiveResolutionOff,
                     value);
    }
    // Remembering 0 too lets the same odd value be logged again after a normal one.
    loggedSwitch_ = value;
    return true;
}

float AdaptiveViewScale::readScale(const SettingsStore& store) const {
    const float stored = store.getFloat(keys::kAdaptiveResolutionScale);
    if (stored == kNeverStored) return 1.0f;
    const float scale = controller_.snapped(stored);
    // The tolerance absorbs float rounding in a stored step; 0.73 read back as 0.7 is logged.
    if (!std::isfinite(stored) || std::abs(scale - stored) > 1e-4f) {
        log::warning("\"{}\" reads {}: the 3D view starts at {:.2f}", keys::kAdaptiveResolutionScale, stored, scale);
    }
    return scale;
}

}  // namespace qf

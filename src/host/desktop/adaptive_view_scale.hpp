#pragma once
// The adaptive resolution as the player set it: on unless "AdaptiveResolutionOff" reads
// exactly 1, starting at the scale "AdaptiveResolutionScale" kept from the last run, and
// storing each scale it settles at. Odd stored values (a switch other than 0 or 1, a scale
// that is not a number or lies outside the floor..1) are logged once and read as the default
// (on) or put back on the nearest step.
#include "host/desktop/adaptive_resolution.hpp"

namespace qf {

class SettingsStore;

class AdaptiveViewScale {
public:
    explicit AdaptiveViewScale(AdaptiveResolutionTuning tuning = {}) : controller_(1.0f, tuning) {}

    /// The scale to draw this frame's 3D view at: 1 while switched off; the first call
    /// takes the stored scale.
    float frameScale(const SettingsStore& store);
    /// A frame drawn at frameScale() took `seconds` against `budget`: fed to the controller
    /// while on, and a new scale stored.
    void frameDrawn(SettingsStore& store, double seconds, double budget);
    /// Whether the last frameScale() found it on.
    bool on() const { return on_; }
    const AdaptiveResolution& controller() const { return controller_; }

private:
    bool readSwitch(const SettingsStore& store);
    float readScale(const SettingsStore& store) const;

    AdaptiveResolution controller_;
    bool started_ = false;
    bool on_ = true;
    int loggedSwitch_ = 0;  // the odd switch value last logged (0: none)
};

}  // namespace qf

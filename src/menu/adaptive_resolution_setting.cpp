/*
 * Keeps one button pair in step with a stored integer: enabling only reads it, while a press
 * writes it and redraws from the new state without reading back.
 */
#include "menu/adaptive_resolution_setting.hpp"

#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

namespace {
constexpr int kSwitchedOff = 1;  // exactly 1 is off: a key never written leaves it on
}  // namespace

void AdaptiveResolutionSetting::onEnable() {
    showPair(world().store().getInt(keys::kAdaptiveResolutionOff) != kSwitchedOff);
}

// Named for the state being left: the "on" button is pressed to switch off, hence false.
void AdaptiveResolutionSetting::OnAdaptiveOn() { set(false); }

void AdaptiveResolutionSetting::OnAdaptiveOff() { set(true); }

void AdaptiveResolutionSetting::set(bool on) {
    playClick(*this, cam, clickSound);
    // The key is inverted: on stores 0, off stores 1, matching the != test in onEnable.
    world().store().setInt(keys::kAdaptiveResolutionOff, on ? 0 : kSwitchedOff);
    showPair(on);
}

void AdaptiveResolutionSetting::showPair(bool on) {
    setShown(onImage, on);
    setShown(offImage, !on);
}

void AdaptiveResolutionSetting::reflect(TypeBuilder<AdaptiveResolutionSetting>& t) {
    using A = AdaptiveResolutionSetting;
    t.field("onImage", &A::onImage).field("offImage", &A::offImage);
    t.field("cam", &A::cam).field("clickSound", &A::clickSound);
    t.op("OnAdaptiveOn", &A::OnAdaptiveOn).op("OnAdaptiveOff", &A::OnAdaptiveOff);
}

}  // namespace qf

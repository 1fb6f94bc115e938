#pragma once
// The settings panel's switch for the adaptive resolution (the host draws the 3D view at a
// lower resolution while frames run over their time, unless it is switched off). A pair of
// buttons like the sound and music toggles: each time the panel is shown the "on" button
// shows while "AdaptiveResolutionOff" reads anything but exactly 1; pressing a button
// switches to the other state at once, with the menu's click.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class AdaptiveResolutionSetting : public Component {
public:
    Ref<GameObject> onImage;   ///< shown while it adapts (pressing it switches it off)
    Ref<GameObject> offImage;  ///< shown while the view stays at full resolution
    Ref<GameObject> cam;       ///< its audio source plays the click
    std::string clickSound;    ///< the click clip

    /// The pair from the stored switch.
    void onEnable() override;
    /// "AdaptiveResolutionOff" := 1: the view at full resolution.
    void OnAdaptiveOn();
    /// "AdaptiveResolutionOff" := 0: the resolution adapts again.
    void OnAdaptiveOff();

    static void reflect(TypeBuilder<AdaptiveResolutionSetting>& t);

private:
    void set(bool on);
    void showPair(bool on);
};

}  // namespace qf

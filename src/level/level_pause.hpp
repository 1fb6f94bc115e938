#pragma once
// Pausing a level, as both level controllers do it: time stops, the HUD pieces go, the pause
// panel comes and the view behind it is covered; resuming gives it all back. A controller
// builds one from its own fields at each call, with its own PanelView, and adds what its
// flow does beside (the chapter levels also silence the sound and restore it on resume).
#include <span>

#include "level/panel_view.hpp"
#include "platform/component.hpp"

namespace qf {

class World;

struct LevelPause {
    Ref<GameObject> panel;                 ///< the pause panel
    std::span<const Ref<GameObject>> hud;  ///< hidden while paused, shown on resume

    /// Time scale := 0, the view covered, the HUD hidden, the panel shown.
    void pause(World& world, PanelView& view) const;
    /// The view uncovered, the HUD shown, the panel hidden, time scale := 1.
    void resume(World& world, PanelView& view) const;
};

}  // namespace qf

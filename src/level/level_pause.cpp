/*
 * Switches a level between paused and running without remembering the earlier state: resuming
 * shows every HUD piece and sets time scale 1, whatever held before.
 */
#include "level/level_pause.hpp"

#include "menu/screen_glue.hpp"
#include "platform/world.hpp"

namespace qf {

void LevelPause::pause(World& world, PanelView& view) const {
    world.setTimeScale(0.0f);
    view.cover();
    for (const Ref<GameObject>& piece : hud) setShown(piece, false);
    setShown(panel, true);
}

void LevelPause::resume(World& world, PanelView& view) const {
    view.uncover();
    for (const Ref<GameObject>& piece : hud) setShown(piece, true);
    setShown(panel, false);
    world.setTimeScale(1.0f);
}

}  // namespace qf

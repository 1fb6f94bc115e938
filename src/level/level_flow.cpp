/*
 * Reads the stored flow choice once, on awake, and sets the visibility of both object lists from
 * it.
 */
#include "level/level_flow.hpp"

#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void LevelFlow::awake() {
    // Kept in the field, so a later change of the stored value does not switch a scene already
    // made.
    missions = keys::missionFlow(world().store());
    // Hide first: for one moment neither controller is shown, never both.
    for (const Ref<GameObject>& object : missions ? chapterObjects : missionObjects) setShown(object, false);
    for (const Ref<GameObject>& object : missions ? missionObjects : chapterObjects) setShown(object, true);
}

void LevelFlow::reflect(TypeBuilder<LevelFlow>& t) {
    t.field("chapterObjects", &LevelFlow::chapterObjects).field("missionObjects", &LevelFlow::missionObjects);
    t.field("missions", &LevelFlow::missions);
}

}  // namespace qf

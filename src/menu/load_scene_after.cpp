/*
 * Launches a routine at start that suspends for the configured delay and then loads the configured
 * scene, with both values registered as fields through reflect.
 */
#include "menu/load_scene_after.hpp"

#include "platform/world.hpp"

namespace qf {

void LoadSceneAfter::start() { startRoutine(loadAfterDelay()); }

Routine LoadSceneAfter::loadAfterDelay() {
    co_await waitSeconds(delay);
    world().loadScene(sceneIndex);
}

void LoadSceneAfter::reflect(TypeBuilder<LoadSceneAfter>& t) {
    t.field("delay", &LoadSceneAfter::delay).field("sceneIndex", &LoadSceneAfter::sceneIndex);
    t.routine("loadAfterDelay", &LoadSceneAfter::loadAfterDelay);
}

}  // namespace qf

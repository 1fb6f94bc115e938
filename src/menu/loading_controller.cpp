/*
 * Times the hand-over to the level scene: start() launches loadingWait, which suspends for a fixed
 * wait and then loads.
 */
#include "menu/loading_controller.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr double kLoadingWait = 3.0;  // scaled seconds before the level scene loads

}  // namespace

void LoadingController::start() {
    // This only warns; the routine is started all the same and needs scaled time to advance before
    // it can finish.
    if (world().time().timeScale <= 0.0f) {
        log::warning("LoadingController: the time scale is 0; the loading wait runs in scaled time and will not end");
    }
    startRoutine(loadingWait());
}

Routine LoadingController::loadingWait() {
    co_await waitSeconds(kLoadingWait);
    world().loadScene(scenes::kLevel);
}

void LoadingController::reflect(TypeBuilder<LoadingController>& t) {
    t.field("circle", &LoadingController::circle).routine("loadingWait", &LoadingController::loadingWait);
}

}  // namespace qf

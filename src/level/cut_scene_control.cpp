/*
 * Switches scenery at level start and plays a timed camera move. The stored level number chooses
 * between cut-scene and gameplay, while the shot moves its own object and reports its end only
 * through the onEnd bindings, so the hand-over to play depends on those being filled in.
 */
#include "level/cut_scene_control.hpp"

#include <algorithm>

#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

namespace {
constexpr int kCutSceneLevel = 1;  // the only level that opens with the cut-scene
}  // namespace

void CutSceneControl::start() {
    if (world().store().getInt(keys::kLevelCount) == kCutSceneLevel) {
        setShown(cutscene, true);
        setShown(gameplay, false);
        setShown(env, true);
        return;
    }
    // env is not touched on this path and stays as the scene set it.
    setShown(cutscene, false);
    setShown(gameplay, true);
}

void CutSceneControl::reflect(TypeBuilder<CutSceneControl>& t) {
    t.field("cutscene", &CutSceneControl::cutscene).field("gameplay", &CutSceneControl::gameplay);
    t.field("env", &CutSceneControl::env);
}

void CutSceneShot::start() { from_ = gameObject().transform().localPosition; }

void CutSceneShot::update() {
    if (ended_) return;
    elapsed += static_cast<float>(world().time().deltaTime);
    // A length of zero or less counts as finished, which avoids the division. At 2 s of 5 the
    // share is 0.4, and the cap makes the last frame land exactly on from_ + travel.
    const float share = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
    gameObject().transform().localPosition = from_ + travel * share;
    if (share < 1.0f) return;
    // Set before the bindings run, so a later update cannot run them again.
    ended_ = true;
    world().runBindings(onEnd);
}

void CutSceneShot::reflect(TypeBuilder<CutSceneShot>& t) {
    t.field("travel", &CutSceneShot::travel).field("seconds", &CutSceneShot::seconds);
    t.field("onEnd", &CutSceneShot::onEnd).field("elapsed", &CutSceneShot::elapsed);
}

void TurnOffEnv::start() {
    for (const Ref<GameObject>& object : env) setShown(object, false);
}

void TurnOffEnv::reflect(TypeBuilder<TurnOffEnv>& t) { t.field("env", &TurnOffEnv::env); }

void LaterDelay::start() { startRoutine(showLater()); }

Routine LaterDelay::showLater() {
    co_await waitRealSeconds(kDelay);
    setShown(laterButton, true);
}

void LaterDelay::reflect(TypeBuilder<LaterDelay>& t) {
    t.field("laterButton", &LaterDelay::laterButton).routine("showLater", &LaterDelay::showLater);
}

}  // namespace qf

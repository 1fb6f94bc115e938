// The autoplay bot in the missions: the briefing, tap to start, the HUD's fire button,
// grenades and health kits, and the win and lose panels of a mission.
#include <fmt/format.h>

#include "host/headless/autoplay_bot.hpp"
#include "host/headless/autoplay_buttons.hpp"
#include "host/session/game_session.hpp"
#include "level/game_controller.hpp"
#include "level/mission_controller.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr float kHealBelow = 0.5f;          // a kit is used below half the maximum
constexpr float kGrenadeFrom = 8.0f;        // metres: nearer enemies are too close to throw at
constexpr float kGrenadeTo = 22.0f;         // metres: farther ones are out of a throw's reach

template <class T>
T* shownComponent(const Runtime& runtime) {
    T* found = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {
        if (found == nullptr) found = object.getComponent<T>();
    });
    return found;
}

bool shown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o != nullptr && o->shown();
}

}  // namespace

bool AutoplayBot::onBriefing() {
    const MissionController* briefing = shownComponent<MissionController>(session_.runtime());
    if (briefing == nullptr || !shown(briefing->missionPanel)) return false;
    if (press("MissionController", "OnStart")) acted_ = true;
    return true;
}

void AutoplayBot::onMission() {
    if (acted_) return;  // next or restart pressed: the way back through the boot scene runs
    const GameController* control = shownComponent<GameController>(session_.runtime());
    if (control == nullptr || control->player() == nullptr) return;
    if (shown(control->winPanel) || shown(control->losePanel)) {
        onLevelEnd(shown(control->winPanel));
        return;
    }
    if (!control->once) return;  // won: the panel is on its way
    if (shown(control->tapStart)) {
        press("GameController", "TapClick");
        return;
    }
    if (!started_) {
        started_ = true;
        fighter_.newLevel();
        fighter_.setHeadsFirst(true);  // head shots are one of the stars
        level_ = control->levelNumber;
        kills_ = 0;
        const AutoplayStatus s = status();
        events_(fmt::format("autoplay mission {} started: {} enemies, gold {}", level_, s.total, s.gold));
    }
    const FightView view = fighter_.steer(session_.runtime(), session_.input());
    if (view.player) health_ = view.health;
    useMissionHud(view);
}

// The HUD's buttons, pressed as a thumb would: no pause needed between two shots.
void AutoplayBot::useMissionHud(const FightView& view) {
    if (!view.player) return;
    const Runtime& runtime = session_.runtime();
    const SettingsStore& store = session_.store();
    if (view.onTarget && !view.reloading) {
        if (!pressButtonFor(runtime, "GameController", "OnFirePress")) pressButtonFor(runtime, "GameController", "fireSimple");
    }
    if (view.health < view.maxHealth * kHealBelow && store.getInt(keys::kHealth) > 0) {
        pressButtonFor(runtime, "GameController", "OnHealth");
    }
    const bool inReach = view.targetDistance >= kGrenadeFrom && view.targetDistance <= kGrenadeTo;
    if (view.onTarget && inReach && store.getInt(keys::kGernade) > 0) {
        pressButtonFor(runtime, "GameController", "OnGernade");
    }
}

}  // namespace qf

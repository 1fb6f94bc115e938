/*
 * Prepares the start of level 1 and hands over to play when OnStartClick is called. The stored
 * level number, read once in start(), decides whether the level-1 entries are shown; a separate
 * component sets the app's render scale.
 */
#include "level/general_script.hpp"

#include "menu/screen_glue.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kKnownLevel = 1;
constexpr char kObjective[] = "Kill 1 Deer";

// An empty list is skipped, so front() is never called on it.
void showFirst(const std::vector<Ref<GameObject>>& list) {
    if (!list.empty()) setShown(list.front(), true);
}

}  // namespace

void GeneralScript::start() {
    levelNumber = world().store().getInt(keys::kLevelCount);
    if (levelNumber == kKnownLevel) {
        showFirst(gamePlayStart);
        if (Text* line = objective.get()) line->text = kObjective;
    }
    StartGame();
}

// Runs from start() and again from OnStartClick, so on level 1 the environment is already visible
// before the click.
void GeneralScript::StartGame() {
    if (levelNumber == kKnownLevel) showFirst(envs);
}

// The player and the canvases switch at any level number; only the StartGame call depends on it.
void GeneralScript::OnStartClick() {
    showFirst(playerMain);
    world().setTimeScale(1.0f);
    setShown(gameplayCanvas, true);
    setShown(canvasStart, false);
    setShown(canvasCam, false);
    StartGame();
}

void GeneralScript::reflect(TypeBuilder<GeneralScript>& t) {
    using S = GeneralScript;
    t.field("gamePlayStart", &S::gamePlayStart).field("objective", &S::objective).field("envs", &S::envs);
    t.field("playerMain", &S::playerMain).field("gameplayCanvas", &S::gameplayCanvas);
    t.field("canvasStart", &S::canvasStart).field("canvasCam", &S::canvasCam).field("levelNumber", &S::levelNumber);
    t.op("OnStartClick", &S::OnStartClick).op("StartGame", &S::StartGame);
}

void GeneralController::start() { world().app().setRenderScale(kRenderScale); }

void GeneralController::reflect(TypeBuilder<GeneralController>&) {}

}  // namespace qf

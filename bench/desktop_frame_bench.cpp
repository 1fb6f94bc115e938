// Level 30 drawn at 1280 x 720 in an offscreen window on whatever OpenGL the machine has
// (Mesa's software renderer on CI machines), with its 32 enemies awake and fighting, and the
// menu with and without the spin wheel. The counters give frames per second and the share of
// the frame spent in the renderer, the game and the physics.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content_world.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/spin_wheel.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};

template <class T>
T* findFirst(Runtime& runtime) {
    T* found = nullptr;
    runtime.forEachObject([&](GameObject& o) {
        if (found == nullptr) found = o.getComponent<T>();
    });
    return found;
}

FpsPlayer* findPlayer(Runtime& runtime) { return findFirst<FpsPlayer>(runtime); }

void BM_Level30DrawnFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = GlWindow::open({"bench", 1280, 720, false, true}, error);
    auto world = window != nullptr ? ContentWorld::open() : nullptr;
    DesktopView view;
    if (world == nullptr || !view.init(QF_DEFAULT_FONT_DIR, error)) {
        state.SkipWithError(error.empty() ? "the content directory did not open" : error.c_str());
        return;
    }
    Runtime& runtime = world->runtime;
    runtime.hooks().render = [&](Runtime& r) {
        view.draw(r, kScreen);
        glFinish();  // the software renderer works inside the frame it is given
    };
    world->store.setInt("LevelCount", 30);
    runtime.loadSceneNow(scenes::kLevel);
    runtime.runFrame(1.0 / 30.0);
    runtime.runFrame(1.0 / 30.0);  // the level's enemies are shown at the end of the first frame
    FpsPlayer* player = findPlayer(runtime);
    if (player == nullptr) {
        state.SkipWithError("the level has no player");
        return;
    }
    player->gameObject().setWorldPosition(Vec3(0.0f, 0.9f, 30.0f));
    FrameProfile sum;
    for (auto _ : state) {
        player->hitPoints = 1e9f;  // keep the fight going
        runtime.runFrame(1.0 / 30.0);
        const FrameProfile& frame = runtime.lastFrameProfile();
        sum.total += frame.total;
        sum.physics += frame.physics;
        sum.render += frame.render;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / sum.total;
    state.counters["render%"] = 100.0 * sum.render / sum.total;
    state.counters["physics%"] = 100.0 * sum.physics / sum.total;
    state.counters["game%"] = 100.0 * (sum.total - sum.render - sum.physics) / sum.total;
    state.counters["draws"] = view.scene().lastStats().drawCalls;
}
BENCHMARK(BM_Level30DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The menu scene drawn: argument 0 the main menu, 1 the spin-wheel screen with its wheel
// turning all the time (8 slices, 16 icons and amounts going round, the balances and the
// countdown) over the same backdrop.
void BM_MenuDrawnFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    auto window = GlWindow::open({"bench", 1280, 720, false, true}, error);
    auto world = window != nullptr ? ContentWorld::open() : nullptr;
    DesktopView view;
    if (world == nullptr || !view.init(QF_DEFAULT_FONT_DIR, error)) {
        state.SkipWithError(error.empty() ? "the content directory did not open" : error.c_str());
        return;
    }
    Runtime& runtime = world->runtime;
    runtime.hooks().render = [&](Runtime& r) {
        view.draw(r, kScreen);
        glFinish();
    };
    runtime.loadSceneNow(scenes::kMenu);
    runtime.runFrame(1.0 / 30.0);
    MainMenuUI* menu = findFirst<MainMenuUI>(runtime);
    if (menu == nullptr) {
        state.SkipWithError("the menu has no MainMenuUI");
        return;
    }
    const bool spinScreen = state.range(0) == 1;
    if (spinScreen) menu->OnSpin();
    runtime.runFrame(1.0 / 30.0);
    SpinWheel* wheel = findFirst<SpinWheel>(runtime);
    FrameProfile sum;
    for (auto _ : state) {
        if (spinScreen && !wheel->spinning) {  // the next spin at once, without the reward panel over the wheel
            if (GameObject* panel = wheel->rewardPanel.get()) panel->hide();
            world->store.setInt("spin", 1);
            wheel->Spin();
        }
        runtime.runFrame(1.0 / 30.0);
        const FrameProfile& frame = runtime.lastFrameProfile();
        sum.total += frame.total;
        sum.render += frame.render;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / sum.total;
    state.counters["render%"] = 100.0 * sum.render / sum.total;
}
BENCHMARK(BM_MenuDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

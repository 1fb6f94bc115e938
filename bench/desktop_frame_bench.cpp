// Level 30 drawn at 1280 x 720 in an offscreen window on whatever OpenGL the machine has
// (Mesa's software renderer on CI machines), with its 32 enemies awake and fighting. The
// counters give frames per second and the share of the frame spent in the renderer, the
// game and the physics.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content_world.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};

FpsPlayer* findPlayer(Runtime& runtime) {
    FpsPlayer* player = nullptr;
    runtime.forEachObject([&](GameObject& o) {
        if (player == nullptr && o.shown()) player = o.getComponent<FpsPlayer>();
    });
    return player;
}

/// Draws frames of the level `start` sets up (it returns false when it cannot), with the
/// first shown player walked up to the enemies and kept alive.
template <class Start>
void measureDrawnFrames(benchmark::State& state, Start start) {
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
    start(*world);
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

void BM_Level30DrawnFrame(benchmark::State& state) {
    measureDrawnFrames(state, [](ContentWorld& world) {
        world.store.setInt("LevelCount", 30);
        world.runtime.loadSceneNow(scenes::kLevel);
        world.runtime.runFrame(1.0 / 30.0);
        world.runtime.runFrame(1.0 / 30.0);  // the level's enemies are shown at the end of the first frame
    });
}
BENCHMARK(BM_Level30DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Mission 30 with every wave out: 16 enemies, the mission HUD and its panels on the canvas.
void BM_Mission30DrawnFrame(benchmark::State& state) {
    measureDrawnFrames(state, [](ContentWorld& world) { startMission30AllWavesOut(world); });
}
BENCHMARK(BM_Mission30DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

// Level 30 drawn at 1280 x 720 in an offscreen window on whatever OpenGL the machine has
// (Mesa's software renderer on CI machines), with its 32 enemies awake and fighting, and the
// menu with and without the turning spin wheel. The counters give frames per second and the
// share of the frame spent in the renderer, the game and the physics. The adaptive
// resolution's benchmarks give the frame at fixed view scales, the stretch alone, and where
// the controller settles (run with LP_NUM_THREADS=1 for one software-renderer thread).
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content_world.hpp"
#include "drawn_world.hpp"
#include "fx/health_bar.hpp"
#include "fx/improvised_occlusion_culling.hpp"
#include "host/desktop/adaptive_view_scale.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "host/desktop/scaled_view_target.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/spin_wheel.hpp"
#include "platform/camera.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// One measured frame (the game and its drawing), apart from the set-up frames, so that an
// instruction count can be taken of these alone, the software renderer's work included when
// it draws in the calling thread: LP_NUM_THREADS=0 valgrind --tool=callgrind
// --toggle-collect='*measuredFrame*'.
[[gnu::noinline]] void measuredFrame(Runtime& runtime) { runtime.runFrame(1.0 / 30.0); }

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
    DrawnWorld drawn;
    if (!drawn.open(state)) return;
    auto& world = drawn.world;
    DesktopView& view = drawn.view;
    Runtime& runtime = world->runtime;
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
        measuredFrame(runtime);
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
// The same, a fixed twelve frames (the minimap drawn four times), for counting instructions
// under callgrind, where a frame takes seconds.
BENCHMARK(BM_Level30DrawnFrame)->Name("BM_Level30DrawnFrameCounted")->Unit(benchmark::kMillisecond)->Iterations(12);

/// Level 30 drawn as above, its player placed where the bench above puts it.
struct DrawnLevel {
    bool open(benchmark::State& state) {
        if (!drawn.open(state)) return false;
        world->store.setInt("LevelCount", 30);
        world->runtime.loadSceneNow(scenes::kLevel);
        world->runtime.runFrame(1.0 / 30.0);
        world->runtime.runFrame(1.0 / 30.0);
        player = findPlayer(world->runtime);
        if (player == nullptr) {
            state.SkipWithError("the level has no player");
            return false;
        }
        player->gameObject().setWorldPosition(Vec3(0.0f, 0.9f, 30.0f));
        return true;
    }
    /// One frame; its wall-clock seconds.
    double frame() {
        player->hitPoints = 1e9f;
        world->runtime.runFrame(1.0 / 30.0);
        return world->runtime.lastFrameProfile().total;
    }
    /// The render hook's share of the last frame, seconds.
    double lastRender() const { return world->runtime.lastFrameProfile().render; }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> found;
        world->runtime.forEachObject([&](GameObject& o) {
            if (T* c = o.getComponent<T>()) found.push_back(c);
        });
        return found;
    }

    DrawnWorld drawn;
    std::unique_ptr<ContentWorld>& world = drawn.world;
    FpsPlayer* player = nullptr;
};

// Blocks of frames alternate between the two settings in one run, so both see the same
// machine load; each block starts with frames that settle and are not counted.
constexpr int kBlockFrames = 92;   // four passes of the culling's ray grid
constexpr int kSettleFrames = 46;  // two of them

/// The level camera's far-plane culling on (its far plane follows the rays) and off (the
/// camera's own 1000 m): frames per second of each and their ratio.
void BM_Level30CullingOnOff(benchmark::State& state) {
    DrawnLevel level;
    if (!level.open(state)) return;
    Camera* camera = Camera::main(level.world->runtime);
    auto* culling = camera != nullptr ? camera->gameObject().getComponent<ImprovisedOcclusionCulling>() : nullptr;
    if (culling == nullptr) {
        state.SkipWithError("the level camera has no ImprovisedOcclusionCulling");
        return;
    }
    double seconds[2] = {0.0, 0.0};
    long long counted[2] = {0, 0};
    double farSum = 0.0;
    long long frame = 0;
    for (auto _ : state) {
        const bool on = (frame / kBlockFrames) % 2 == 1;
        if (frame % kBlockFrames == 0) {
            // As the level starts it: the camera's own far plane off, the default one on.
            camera->farClipPlane = on ? static_cast<float>(culling->defaultFarPlane) : 1000.0f;
            culling->setEnabled(on);
        }
        const double took = level.frame();
        if (frame % kBlockFrames >= kSettleFrames) {
            seconds[on ? 1 : 0] += took;
            ++counted[on ? 1 : 0];
            if (on) farSum += camera->farClipPlane;
        }
        ++frame;
    }
    const double fpsOff = counted[0] > 0 ? static_cast<double>(counted[0]) / seconds[0] : 0.0;
    const double fpsOn = counted[1] > 0 ? static_cast<double>(counted[1]) / seconds[1] : 0.0;
    state.counters["fps_on"] = fpsOn;
    state.counters["fps_off"] = fpsOff;
    state.counters["on/off"] = fpsOff > 0.0 ? fpsOn / fpsOff : 0.0;
    state.counters["far_on"] = counted[1] > 0 ? farSum / static_cast<double>(counted[1]) : 0.0;
}
BENCHMARK(BM_Level30CullingOnOff)->Unit(benchmark::kMillisecond)->MinTime(6.0);

/// The cost per frame of the level's thirty-two floating health bars (the components'
/// work, the draw order and their drawing): frames alternate between the bars on and off,
/// so the drift of a shared machine cancels out of the difference.
void BM_Level30HealthBars(benchmark::State& state) {
    DrawnLevel level;
    if (!level.open(state)) return;
    std::vector<HealthBar*> bars;
    for (HealthBar* bar : level.all<HealthBar>()) {
        if (bar->gameObject().shown()) bars.push_back(bar);  // level 30's own
    }
    GameObject* root = level.world->runtime.find("/Canvas/HealthbarRoot");
    if (root == nullptr) {
        state.SkipWithError("the level canvas has no HealthbarRoot");
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) level.frame();
    double seconds[2] = {0.0, 0.0};
    double render[2] = {0.0, 0.0};
    long long counted[2] = {0, 0};
    int drawn = 0;
    long long frame = 0;
    for (auto _ : state) {
        const bool on = frame % 2 == 0;
        root->setActive(on);
        for (HealthBar* bar : bars) bar->setEnabled(on);
        seconds[on ? 1 : 0] += level.frame();
        render[on ? 1 : 0] += level.lastRender();
        ++counted[on ? 1 : 0];
        if (on) {
            drawn = 0;
            for (GameObject* bar : root->children()) {
                const auto* group = bar->getComponent<CanvasGroup>();
                drawn += bar->shown() && group != nullptr && group->alpha > 0.0f ? 1 : 0;
            }
        }
        ++frame;
    }
    const double perOff = counted[0] > 0 ? seconds[0] / static_cast<double>(counted[0]) : 0.0;
    const double perOn = counted[1] > 0 ? seconds[1] / static_cast<double>(counted[1]) : 0.0;
    state.counters["bars"] = static_cast<double>(bars.size());
    state.counters["drawn"] = drawn;
    state.counters["us_per_frame"] = (perOn - perOff) * 1e6;
    const auto perFrame = [&counted](double sum, int i) { return counted[i] > 0 ? sum / counted[i] : 0.0; };
    state.counters["us_drawing"] = (perFrame(render[1], 1) - perFrame(render[0], 0)) * 1e6;
    state.counters["us_game"] = ((perOn - perFrame(render[1], 1)) - (perOff - perFrame(render[0], 0))) * 1e6;
    state.counters["ms_on"] = perOn * 1e3;
    state.counters["ms_off"] = perOff * 1e3;
}
BENCHMARK(BM_Level30HealthBars)->Unit(benchmark::kMillisecond)->MinTime(6.0);

/// Level 30 with its 3D view at a fixed scale (the argument in hundredths; 100 draws straight
/// into the window, below it offscreen and stretched): what each step of the adaptive
/// resolution buys.
void BM_Level30AtScale(benchmark::State& state) {
    DrawnLevel level;
    if (!level.open(state)) return;
    level.drawn.viewScale = static_cast<float>(state.range(0)) / 100.0f;
    for (int i = 0; i < kSettleFrames; ++i) level.frame();
    double seconds = 0.0;
    double render = 0.0;
    for (auto _ : state) {
        seconds += level.frame();
        render += level.lastRender();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms"] = seconds / frames * 1e3;
    state.counters["ms_render"] = render / frames * 1e3;
}
BENCHMARK(BM_Level30AtScale)->Arg(100)->Arg(90)->Arg(70)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// The stretch alone: the offscreen target at the argument's scale (hundredths) cleared and
/// drawn over the 1280 x 720 window with its linear filter, beside (argument 100) a clear of
/// the window only.
void BM_ViewStretch(benchmark::State& state) {
    DrawnWorld drawn;
    if (!drawn.open(state)) return;
    ScaledViewTarget target;
    std::string error;
    if (!target.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        const bool stretched = scale < 1.0f && target.begin(DrawnWorld::kScreen, scale);
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (stretched) target.present(DrawnWorld::kScreen);
        glFinish();
    }
}
BENCHMARK(BM_ViewStretch)->Arg(100)->Arg(90)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// Level 30 with the adaptive resolution as the window runs it (the stored switch, the
/// controller fed the runtime's frame time against a 60 frames/s budget): it settles first
/// (until its scale has not changed for kSettledFor frames), then blocks of frames alternate
/// between it switched off (full resolution) and on, so both see the same machine load.
void BM_Level30AdaptiveResolution(benchmark::State& state) {
    constexpr double kBudget = 1.0 / 60.0;
    constexpr int kSettledFor = 300;
    constexpr int kMostSettleFrames = 4000;
    DrawnLevel level;
    if (!level.open(state)) return;
    SettingsStore& store = level.world->store;
    AdaptiveViewScale adaptive;
    const auto frame = [&] {
        level.drawn.viewScale = adaptive.frameScale(store);
        const double took = level.frame();
        adaptive.frameDrawn(store, took, kBudget);
        return took;
    };
    int settleFrames = 0;
    for (int still = 0; still < kSettledFor && settleFrames < kMostSettleFrames; ++settleFrames) {
        const float before = adaptive.controller().scale();
        frame();
        still = adaptive.controller().scale() == before ? still + 1 : 0;
    }
    const float settled = adaptive.controller().scale();
    double seconds[2] = {0.0, 0.0};
    double scaleSum = 0.0;
    long long counted[2] = {0, 0};
    long long n = 0;
    for (auto _ : state) {
        const bool on = (n / kBlockFrames) % 2 == 1;
        store.setInt(keys::kAdaptiveResolutionOff, on ? 0 : 1);
        const double took = frame();
        if (n % kBlockFrames >= kSettleFrames) {
            seconds[on ? 1 : 0] += took;
            ++counted[on ? 1 : 0];
            if (on) scaleSum += level.drawn.viewScale;
        }
        ++n;
    }
    const auto perFrame = [&](int i) { return counted[i] > 0 ? seconds[i] / static_cast<double>(counted[i]) : 0.0; };
    state.counters["settle_frames"] = settleFrames;
    state.counters["scale_settled"] = settled;
    state.counters["scale_on"] = counted[1] > 0 ? scaleSum / static_cast<double>(counted[1]) : 0.0;
    state.counters["ms_off"] = perFrame(0) * 1e3;
    state.counters["ms_on"] = perFrame(1) * 1e3;
    state.counters["fps_off"] = perFrame(0) > 0.0 ? 1.0 / perFrame(0) : 0.0;
    state.counters["fps_on"] = perFrame(1) > 0.0 ? 1.0 / perFrame(1) : 0.0;
}
BENCHMARK(BM_Level30AdaptiveResolution)->Unit(benchmark::kMillisecond)->MinTime(6.0);

// Mission 30 with every wave out: 16 enemies, the mission HUD and its panels on the canvas.
void BM_Mission30DrawnFrame(benchmark::State& state) {
    measureDrawnFrames(state, [](ContentWorld& world) { startMission30AllWavesOut(world); });
}
BENCHMARK(BM_Mission30DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The first component of type T in the loaded scenes, shown or not.
template <class T>
T* findFirst(Runtime& runtime) {
    T* found = nullptr;
    runtime.forEachObject([&](GameObject& o) {
        if (found == nullptr) found = o.getComponent<T>();
    });
    return found;
}

// The menu scene drawn: argument 0 the main menu, 1 the spin-wheel screen with its wheel
// turning all the time (8 slices, 16 icons and amounts going round, the balances and the
// countdown) over the same backdrop.
void BM_MenuDrawnFrame(benchmark::State& state) {
    DrawnWorld drawn;
    if (!drawn.open(state)) return;
    auto& world = drawn.world;
    Runtime& runtime = world->runtime;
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

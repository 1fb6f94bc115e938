// Loads: the level scene (reading, validating and building its objects, then waking them)
// and the desktop's UI fonts.
#include <benchmark/benchmark.h>

#include "content_world.hpp"
#include "host/desktop/font_atlas.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

void BM_LoadLevelScene(benchmark::State& state) {
    auto world = ContentWorld::open();
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    world->store.setInt("LevelCount", 30);
    for (auto _ : state) {
        world->runtime.loadSceneNow(scenes::kLevel);  // the old copy is destroyed as part of the load
        world->runtime.runFrame(1.0 / 30.0);
    }
    state.counters["components"] = static_cast<double>(world->runtime.componentCount());
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

// The same with the file parsed and checked every time, as the first load of a session
// does (the library keeps a checked document for the next loads of the same bytes): a new
// library each time, made (and the last one with its kept document dropped) outside the
// timing.
void BM_LoadLevelSceneFirstTime(benchmark::State& state) {
    auto world = ContentWorld::open();
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    world->store.setInt("LevelCount", 30);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SceneError> errors;
        world->library = *SceneLibrary::open(QF_CONTENT_DIR, TypeRegistry::global(), errors);
        state.ResumeTiming();
        world->runtime.loadSceneNow(scenes::kLevel);
        world->runtime.runFrame(1.0 / 30.0);
    }
}
BENCHMARK(BM_LoadLevelSceneFirstTime)->Unit(benchmark::kMillisecond);

// Both faces read and checked, as the desktop's UI renderer does at start (no GL needed).
void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        FontAtlas fonts;
        std::string error;
        if (!fonts.load(QF_DEFAULT_FONT_DIR, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

// Loading the level scene: reading, validating and building its objects, then waking them.
#include <benchmark/benchmark.h>

#include "content_world.hpp"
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

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

// Loading the level scene: reading, validating and building its objects, then waking them.
#include <benchmark/benchmark.h>

#include "app/strike_types.hpp"
#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_library.hpp"
#include "engine/usage_stats.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

void BM_LoadLevelScene(benchmark::State& state) {
    registerStrikeTypes();
    std::vector<SceneError> errors;
    auto library = SceneLibrary::open(QF_CONTENT_DIR, TypeRegistry::global(), errors);
    if (!library) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime{RuntimeServices{&store, &stats, &app, &audio}};
    runtime.setSceneSource(&*library);
    store.setInt("LevelCount", 30);
    for (auto _ : state) {
        runtime.loadSceneNow(scenes::kLevel);  // the old copy is destroyed as part of the load
        runtime.runFrame(1.0 / 30.0);
    }
    state.counters["components"] = static_cast<double>(runtime.componentCount());
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

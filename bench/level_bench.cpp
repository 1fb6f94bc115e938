// One frame of level 30 with its 32 enemies awake: their AI sees the player and chases
// and shoots, so sight rays, movement and the kit's hooks all run.
#include <benchmark/benchmark.h>

#include "content_world.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

// One measured frame, apart from the set-up frames, so that an instruction count can be
// taken of these alone: valgrind --tool=callgrind --toggle-collect='*measuredFrame*'.
[[gnu::noinline]] void measuredFrame(Runtime& runtime) { runtime.runFrame(1.0 / 30.0); }

void BM_LevelFrameWithAwakeEnemies(benchmark::State& state) {
    auto world = ContentWorld::open();
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    Runtime& runtime = world->runtime;
    world->store.setInt("LevelCount", 30);
    runtime.loadSceneNow(scenes::kLevel);
    runtime.runFrame(1.0 / 30.0);
    runtime.runFrame(1.0 / 30.0);  // the level's enemies are shown at the end of the first frame
    FpsPlayer* player = nullptr;
    int enemies = 0;
    runtime.forEachObject([&](GameObject& o) {
        if (player == nullptr) player = o.getComponent<FpsPlayer>();
        if (o.shown() && o.getComponent<EnemyAI>() != nullptr) ++enemies;
    });
    if (player == nullptr) {
        state.SkipWithError("the level has no player");
        return;
    }
    // Walk the player up to the enemies so that every one of them sees it.
    player->gameObject().setWorldPosition(Vec3(0.0f, 0.9f, 30.0f));
    for (auto _ : state) {
        player->hitPoints = 1e9f;  // keep the fight going: a dead player sends the AI idle
        measuredFrame(runtime);
    }
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_LevelFrameWithAwakeEnemies)->Unit(benchmark::kMicrosecond);

// Mission 30 with its group and both waves out (16 enemies), the player walked up to them.
void BM_MissionFrameAllWavesOut(benchmark::State& state) {
    auto world = ContentWorld::open();
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    const int enemies = startMission30AllWavesOut(*world);
    FpsPlayer* player = nullptr;
    world->runtime.forEachObject([&](GameObject& o) {
        if (player == nullptr && o.shown()) player = o.getComponent<FpsPlayer>();
    });
    if (player == nullptr) {
        state.SkipWithError("the mission placed no player");
        return;
    }
    player->gameObject().setWorldPosition(Vec3(0.0f, 0.9f, 30.0f));
    for (auto _ : state) {
        player->hitPoints = 1e9f;  // keep the fight going
        measuredFrame(world->runtime);
    }
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_MissionFrameAllWavesOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

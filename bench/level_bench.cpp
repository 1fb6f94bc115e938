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

/// Level 30 loaded, its enemies shown and the player walked up to them; nullptr (and the
/// benchmark skipped) when the content or the player is missing.
FpsPlayer* startLevel30Fight(benchmark::State& state, ContentWorld* world) {
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return nullptr;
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
        return nullptr;
    }
    // Walk the player up to the enemies so that every one of them sees it.
    player->gameObject().setWorldPosition(Vec3(0.0f, 0.9f, 30.0f));
    state.counters["enemies"] = enemies;
    return player;
}

// A fixed count of frames, so that an instruction count of the same frames can be compared
// between two builds.
void BM_LevelFrameWithAwakeEnemies(benchmark::State& state) {
    auto world = ContentWorld::open();
    FpsPlayer* player = startLevel30Fight(state, world.get());
    if (player == nullptr) return;
    for (auto _ : state) {
        player->hitPoints = 1e9f;  // keep the fight going: a dead player sends the AI idle
        measuredFrame(world->runtime);
    }
}
BENCHMARK(BM_LevelFrameWithAwakeEnemies)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same frames with each callback and ray timed: where the time goes, per frame. The
// timing itself costs a little of each share, so the frame is slower than the one above.
void BM_LevelFrameSplit(benchmark::State& state) {
    auto world = ContentWorld::open();
    FpsPlayer* player = startLevel30Fight(state, world.get());
    if (player == nullptr) return;
    Runtime& runtime = world->runtime;
    runtime.setDetailedProfile(true);
    FrameProfile sum;
    for (auto _ : state) {
        player->hitPoints = 1e9f;
        measuredFrame(runtime);
        const FrameProfile& p = runtime.lastFrameProfile();
        sum.total += p.total;
        sum.components += p.components;
        sum.rays += p.rays;
        sum.physics += p.physics;
    }
    const double frames = static_cast<double>(state.iterations());
    const auto perFrameUs = [&](double seconds) { return seconds / frames * 1e6; };
    state.counters["frame_us"] = perFrameUs(sum.total);
    state.counters["components_us"] = perFrameUs(sum.components - sum.rays);  // their own code
    state.counters["rays_us"] = perFrameUs(sum.rays);
    state.counters["physics_us"] = perFrameUs(sum.physics);
    state.counters["bookkeeping_us"] = perFrameUs(sum.bookkeeping());
    state.counters["bookkeeping_share"] = sum.total > 0.0 ? sum.bookkeeping() / sum.total : 0.0;
}
BENCHMARK(BM_LevelFrameSplit)->Iterations(300)->Unit(benchmark::kMicrosecond);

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

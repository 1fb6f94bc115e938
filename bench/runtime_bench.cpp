// One frame of a scene with many updating components, and copies of a template.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/usage_stats.hpp"
#include "platform/event_channel.hpp"

namespace qf {
namespace {

/// A component with a little per-frame work, like a HUD counter.
class Ticker : public Component {
public:
    int ticks = 0;
    float speed = 1.0f;
    void update() override {
        ticks += 1;
        gameObject().transform().localPosition.x += speed * static_cast<float>(world().time().deltaTime);
    }
    static void reflect(TypeBuilder<Ticker>& t) { t.field("ticks", &Ticker::ticks).field("speed", &Ticker::speed); }
};

struct BenchWorld {
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime{RuntimeServices{&store, &stats, &app, &audio}};
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    TypeRegistry::global().add<Ticker>("Ticker");
    BenchWorld world;
    const auto count = static_cast<int>(state.range(0));
    // Ten components an object under a few parents, as a level's enemies and HUD are laid out.
    for (int parent = 0; parent < count / 100; ++parent) {
        GameObject* group = world.runtime.createObject("Group");
        for (int i = 0; i < 10; ++i) {
            GameObject* o = world.runtime.createObject("Item", group);
            for (int k = 0; k < 10; ++k) o->addComponent<Ticker>();
        }
    }
    world.runtime.runFrame(1.0 / 30.0);  // starts
    for (auto _ : state) world.runtime.runFrame(1.0 / 30.0);
    state.counters["components"] = static_cast<double>(world.runtime.componentCount());
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    TypeRegistry::global().add<Ticker>("Ticker");
    BenchWorld world;
    GameObject* prefab = world.runtime.createObject("Enemy");
    for (int i = 0; i < 8; ++i) world.runtime.createObject("Part", prefab)->addComponent<Ticker>();
    for (auto _ : state) {
        GameObject* copy = world.runtime.instantiate(*prefab, Vec3(0), identityRotation());
        world.runtime.destroy(*copy);
        world.runtime.runFrame(1.0 / 30.0);
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// One raise of a world's event to N listeners, each inside the failure guard: the cost the
// kit pays at every weapon, player and look frame.
void BM_ChannelRaise(benchmark::State& state) {
    TypeRegistry::global().add<Ticker>("Ticker");
    BenchWorld world;
    Channel<int> channel("bench");
    std::vector<Connection> connections;
    auto* listener = world.runtime.createObject("Listener")->addComponent<Ticker>();
    for (int i = 0; i < state.range(0); ++i) {
        connections.push_back(channel.connect(*listener, [listener](int n) { listener->ticks += n; }));
    }
    for (auto _ : state) channel.raise(1);
    benchmark::DoNotOptimize(listener->ticks);
}
BENCHMARK(BM_ChannelRaise)->Arg(1)->Arg(8)->Unit(benchmark::kNanosecond);

// Destroying many root objects at once (a scene's worth of copies), each with a component:
// the end-of-frame removal must stay linear in the number destroyed.
void BM_DestroyManyRoots(benchmark::State& state) {
    TypeRegistry::global().add<Ticker>("Ticker");
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<BenchWorld>();
        std::vector<GameObject*> roots;
        for (int i = 0; i < count; ++i) {
            roots.push_back(world->runtime.createObject("Copy"));
            roots.back()->addComponent<Ticker>();
        }
        world->runtime.runFrame(1.0 / 30.0);
        state.ResumeTiming();
        for (GameObject* root : roots) world->runtime.destroy(*root);
        world->runtime.runFrame(1.0 / 30.0);
        state.PauseTiming();  // the world's own teardown is not measured
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyManyRoots)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

// The shooting range with twenty characters shot at once: each loses a hand and then its
// head, so twenty ragdolls and forty loose parts fall and tumble together. One iteration is
// the first two seconds after the shots (60 frames of 1/30 s), headless and drawn at
// 1280 x 720 in an offscreen window; the counters give the frame time and the physics share.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content_world.hpp"
#include "drawn_world.hpp"
#include "damage/character_setup.hpp"
#include "engine/physics_world.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr int kCharacters = 20;
constexpr int kFramesPerRun = 60;
constexpr double kFrame = 1.0 / 30.0;

GameObject* partTagged(GameObject& root, const std::string& tag) {
    if (root.tag() == tag) return &root;
    for (GameObject* child : root.children()) {
        if (GameObject* found = partTagged(*child, tag)) return found;
    }
    return nullptr;
}

/// Loads the range, stands twenty characters in rows and shoots each in the hand and head.
bool setUpRange(Runtime& runtime) {
    runtime.loadScene("DamageRange");
    runtime.runFrame(kFrame);
    GameObject* dummy = runtime.findTemplate("Dummy");
    if (dummy == nullptr) return false;
    std::vector<CharacterSetup*> characters;
    for (int i = 0; i < kCharacters; ++i) {
        const Vec3 at(-4.5f + static_cast<float>(i % 5) * 2.2f, 0.0f, static_cast<float>(i / 5) * 2.0f);
        GameObject* copy = runtime.instantiate(*dummy, at, eulerDegrees({0, 180, 0}));
        characters.push_back(copy->getComponent<CharacterSetup>());
    }
    runtime.runFrame(kFrame);
    for (CharacterSetup* c : characters) {
        c->destroyTimer = c->bodyStayTime = 1000.0f;  // everything stays for the run
        for (const char* tag : {"RightHand", "Head"}) {
            c->ApplyDamage(100.0f, *partTagged(c->gameObject(), tag), 0, Vec3(0, 0, 1), Vec3(0, 1.5f, -5));
        }
    }
    runtime.runFrame(kFrame);
    runtime.runFrame(kFrame);
    runtime.runFrame(kFrame);
    runtime.runFrame(kFrame);  // past ragdollWaitTime: the ragdolls are in
    return true;
}

void runRagdollFrames(benchmark::State& state, Runtime& runtime) {
    FrameProfile sum;
    for (auto _ : state) {
        state.PauseTiming();
        if (!setUpRange(runtime)) {
            state.SkipWithError("the range has no Dummy template");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFramesPerRun; ++i) {
            runtime.runFrame(kFrame);
            const FrameProfile& frame = runtime.lastFrameProfile();
            sum.total += frame.total;
            sum.physics += frame.physics;
            sum.render += frame.render;
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRun;
    state.counters["frame_ms"] = 1000.0 * sum.total / frames;
    state.counters["physics%"] = 100.0 * sum.physics / sum.total;
    state.counters["render%"] = 100.0 * sum.render / sum.total;
    state.counters["joints"] = static_cast<double>(static_cast<PhysicsWorld&>(runtime.physics()).activeJoints());
}

void BM_RagdollRangeHeadless(benchmark::State& state) {
    auto world = ContentWorld::open();
    if (world == nullptr) {
        state.SkipWithError("the content directory did not open");
        return;
    }
    world->runtime.loadSceneNow(*world->library.indexOf("DamageRange"));
    runRagdollFrames(state, world->runtime);
}
BENCHMARK(BM_RagdollRangeHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RagdollRangeDrawn(benchmark::State& state) {
    DrawnWorld drawn;
    if (!drawn.open(state)) return;
    auto& world = drawn.world;
    world->runtime.loadSceneNow(*world->library.indexOf("DamageRange"));
    runRagdollFrames(state, world->runtime);
}
BENCHMARK(BM_RagdollRangeDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

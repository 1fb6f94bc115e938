// Physics: a ray cast through PhysicsWorld against Bullet's own ray test on the same world,
// and one physics step of a level's worth of enemies around the player.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/physics_world.hpp"
#include "engine/runtime.hpp"
#include "engine/usage_stats.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

constexpr int kEnemies = 32;

/// A walled yard with 32 kinematic enemies (a capsule and three hit boxes each, on children)
/// in a grid ahead of the player, a dynamic capsule.
struct Yard {
    Yard() {
        registerPlatformTypes(TypeRegistry::global());
        box(nullptr, "Ground", {0, -0.5f, 0}, {80, 1, 80});
        for (const Vec3& at : {Vec3(0, 2, 40), Vec3(0, 2, -40), Vec3(40, 2, 0), Vec3(-40, 2, 0)}) {
            box(nullptr, "Wall", at, at.x == 0.0f ? Vec3(80, 4, 1) : Vec3(1, 4, 80));
        }
        for (int i = 0; i < kEnemies; ++i) enemies.push_back(enemy(gridSpot(i)));
        player = runtime.createObject("Player");
        player->transform().localPosition = Vec3(0, 1, -10);
        auto* capsule = player->addComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        player->addComponent<Rigidbody>()->constraints = freeze::kRotation;
        // Rays from the player's eyes at every hit box, and as many over their heads.
        const Vec3 eye(0, 1.6f, -10);
        for (GameObject* e : enemies) {
            for (GameObject* part : e->children()) rays.push_back(glm::normalize(part->worldPosition() - eye));
            rays.push_back(glm::normalize(e->worldPosition() + Vec3(0, 4, 0) - eye));
        }
        this->eye = eye;
        physics().step(0.02);  // built, settled
    }
    PhysicsWorld& physics() { return static_cast<PhysicsWorld&>(runtime.physics()); }

    GameObject* box(GameObject* parent, const char* name, Vec3 at, Vec3 size) {
        GameObject* o = runtime.createObject(name, parent);
        o->transform().localPosition = at;
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    GameObject* enemy(Vec3 at) {
        GameObject* root = runtime.createObject("Enemy");
        root->setLayer(layers::kEnemy);
        root->transform().localPosition = at;
        auto* capsule = root->addComponent<CapsuleCollider>();
        capsule->center = Vec3(0, 0.9f, 0);
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        root->addComponent<Rigidbody>()->isKinematic = true;
        box(root, "Head", {0, 1.65f, 0}, Vec3(0.25f))->setLayer(layers::kLimb);
        box(root, "Torso", {0, 1.2f, 0}, {0.5f, 0.6f, 0.3f})->setLayer(layers::kLimb);
        box(root, "Legs", {0, 0.45f, 0}, {0.4f, 0.9f, 0.3f})->setLayer(layers::kLimb);
        return root;
    }
    /// Eight enemies a row, 3 m apart, in four rows ahead of the player.
    static Vec3 gridSpot(int i) {
        return {-10.5f + 3.0f * static_cast<float>(i % 8), 0.0f, 5.0f + 3.0f * static_cast<float>(i / 8)};
    }
    /// Every enemy takes a step around a small circle, as walking enemies do each frame.
    void walk(int frame) {
        const float angle = 0.05f * static_cast<float>(frame);
        for (int i = 0; i < kEnemies; ++i) {
            enemies[static_cast<std::size_t>(i)]->transform().localPosition =
                gridSpot(i) + 0.5f * Vec3(std::cos(angle), 0.0f, std::sin(angle));
        }
    }

    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime{RuntimeServices{&store, &stats, &app, &audio}};
    std::vector<GameObject*> enemies;
    GameObject* player = nullptr;
    std::vector<Vec3> rays;
    Vec3 eye{0.0f};
};

Yard& yard() {
    static Yard instance;  // one world for the ray benchmarks: both measure the same scene
    return instance;
}

constexpr float kRange = 100.0f;

double hitRate(std::size_t hits, const benchmark::State& state) {
    return static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RaycastPhysicsWorld(benchmark::State& state) {
    Yard& y = yard();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = y.physics().raycast(y.eye, y.rays[i], kRange, kDefaultRaycastLayers);
        hits += hit.has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % y.rays.size();
    }
    state.counters["hit_rate"] = hitRate(hits, state);
}
BENCHMARK(BM_RaycastPhysicsWorld);

/// Bullet's own closest-hit ray test on the same world, with the same (exact) ray algorithm.
void BM_RaycastBulletRayTest(benchmark::State& state) {
    Yard& y = yard();
    btCollisionWorld* world = y.physics().bulletWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const btVector3 from(y.eye.x, y.eye.y, y.eye.z);
        const Vec3 end = y.eye + y.rays[i] * kRange;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        callback.m_collisionFilterGroup = -1;  // every solid object, as the engine's filter passes them
        world->rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
        i = (i + 1) % y.rays.size();
    }
    state.counters["hit_rate"] = hitRate(hits, state);
}
BENCHMARK(BM_RaycastBulletRayTest);

/// Bullet's default ray algorithm, for reference: faster, with normals and distances a few
/// millimetres off on round shapes (the engine uses the exact one above).
void BM_RaycastBulletSubsimplex(benchmark::State& state) {
    Yard& y = yard();
    btCollisionWorld* world = y.physics().bulletWorld();
    std::size_t i = 0;
    for (auto _ : state) {
        const btVector3 from(y.eye.x, y.eye.y, y.eye.z);
        const Vec3 end = y.eye + y.rays[i] * kRange;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_collisionFilterGroup = -1;
        world->rayTest(from, to, callback);
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
        i = (i + 1) % y.rays.size();
    }
}
BENCHMARK(BM_RaycastBulletSubsimplex);

/// The check after late update with nothing moved: every tracked object compared once (paid
/// once per stage, not per ray), and the trigger pass.
void BM_MovedTriggerCheckNothingMoved(benchmark::State& state) {
    Yard& y = yard();
    for (auto _ : state) y.physics().resolveMovedTriggers();
}
BENCHMARK(BM_MovedTriggerCheckNothingMoved);

/// One fixed step: sync (the enemies moved by their transforms), simulate, write back, triggers.
void BM_PhysicsStepWalkingEnemies(benchmark::State& state) {
    Yard y;
    int frame = 0;
    for (auto _ : state) {
        y.walk(++frame);
        y.physics().step(0.02);
    }
    state.counters["colliders"] = static_cast<double>(5 + kEnemies * 4 + 1);
}
BENCHMARK(BM_PhysicsStepWalkingEnemies)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepStandingEnemies(benchmark::State& state) {
    Yard y;
    for (auto _ : state) y.physics().step(0.02);
}
BENCHMARK(BM_PhysicsStepStandingEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();

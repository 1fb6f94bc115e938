#pragma once
// A runtime over memory services that loads the shipped content, for benchmarks.
#include <memory>
#include <optional>

#include "app/strike_types.hpp"
#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_library.hpp"
#include "engine/usage_stats.hpp"
#include "level/game_controller.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {

struct ContentWorld {
    /// The content world, or nullptr if the content directory does not open.
    static std::unique_ptr<ContentWorld> open() {
        registerStrikeTypes();
        std::vector<SceneError> errors;
        auto library = SceneLibrary::open(QF_CONTENT_DIR, TypeRegistry::global(), errors);
        if (!library) return nullptr;
        auto world = std::make_unique<ContentWorld>(std::move(*library));
        world->runtime.setSceneSource(&world->library);
        return world;
    }
    explicit ContentWorld(SceneLibrary scenes) : library(std::move(scenes)) {}

    SceneLibrary library;
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime{RuntimeServices{&store, &stats, &app, &audio}};
};

/// Starts mission level 30 in the loaded world with every wave shown (all 16 enemies out),
/// the level's group shown by its spawner a frame after start, and tapped to start (the
/// overlay gone). Returns the enemies out.
inline int startMission30AllWavesOut(ContentWorld& world) {
    world.store.setInt("MissionMode", 1);
    world.store.setInt("LevelCount", 30);
    world.runtime.loadSceneNow(scenes::kLevel);
    for (int i = 0; i < 3; ++i) world.runtime.runFrame(1.0 / 30.0);  // the spawner, then its group
    GameObject* group = world.runtime.find("/Mission/Levels/Mission 30");
    if (group == nullptr) return 0;
    for (GameObject* child : group->children()) {
        if (child->name().rfind("Wave ", 0) == 0 && child->name().find("Check") == std::string::npos) child->show();
    }
    world.runtime.forEachObject([](GameObject& o) {
        if (auto* control = o.getComponent<GameController>(); control != nullptr && o.shown()) control->TapClick();
    });
    world.runtime.runFrame(1.0 / 30.0);
    int enemies = 0;
    world.runtime.forEachObject([&](GameObject& o) {
        if (o.shown() && o.getComponent<EnemyAI>() != nullptr) ++enemies;
    });
    return enemies;
}

}  // namespace qf

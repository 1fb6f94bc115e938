#pragma once
// A runtime over memory services that loads the shipped content, for benchmarks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/strike_types.hpp"
#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/host_files.hpp"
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
    ~ContentWorld() {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    ContentWorld(const ContentWorld&) = delete;
    ContentWorld& operator=(const ContentWorld&) = delete;

    /// An empty data directory of this process, so the built-in resources (the weapon
    /// catalogue) load as on a fresh install and nothing a run writes reaches the next.
    static std::filesystem::path freshDataDir() {
        static int opened = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("qf-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++opened));
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path dataDir = freshDataDir();
    HostFiles files{dataDir, QF_CONTENT_DIR};
    SceneLibrary library;
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime{RuntimeServices{&store, &stats, &app, &audio, nullptr, &files}};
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

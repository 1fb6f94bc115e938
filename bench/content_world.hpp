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

}  // namespace qf

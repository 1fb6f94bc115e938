#pragma once
// A small world for tests: a runtime over memory services, stepped on a fixed frame time,
// with the log captured.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/logging.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/usage_stats.hpp"

namespace qf::testing {

/// Captures log lines while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = logging::addListener([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    ~LogCapture() { logging::removeListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True if a line of that level contains `text`.
    bool has(LogLevel level, const std::string& text) const {
        for (const auto& [l, line] : lines) {
            if (l == level && line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& entry : lines) n += entry.first == level ? 1 : 0;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int id_ = 0;
};

/// A scene source whose scenes are functions that make objects with Runtime::createDormant.
class FunctionSceneSource final : public SceneSource {
public:
    using Builder = std::function<void(Runtime&)>;
    void add(int index, std::string name, Builder builder) { scenes_[index] = {std::move(name), std::move(builder)}; }
    std::optional<int> indexOf(const std::string& name) const override {
        for (const auto& [index, scene] : scenes_) {
            if (scene.first == name) return index;
        }
        return std::nullopt;
    }
    std::string nameOf(int index) const override {
        auto it = scenes_.find(index);
        return it == scenes_.end() ? std::string() : it->second.first;
    }
    bool build(Runtime& runtime, int index, std::vector<GameObject*>& roots) override {
        auto it = scenes_.find(index);
        if (it == scenes_.end()) return false;
        it->second.second(runtime);
        roots = runtime.roots();  // not used by the runtime beyond a hint
        return true;
    }

private:
    std::map<int, std::pair<std::string, Builder>> scenes_;
};

/// Memory services and a runtime. `frames(n)` steps n frames of `dt` real seconds.
/// `files` (optional, not owned, must outlive the world) gives the runtime its data
/// directories and resources; without it there are none.
class TestWorld {
public:
    explicit TestWorld(double dt = 1.0 / 30.0, Files* files = nullptr)
        : app(AppConfig{"https://store.test/strike", "https://store.test/privacy", false}),
          runtime(RuntimeServices{&store, &stats, &app, &audio, nullptr, files}), dt_(dt) {
        runtime.setSceneSource(&scenes);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame(dt_);
    }
    /// Steps until `seconds` of real time have passed.
    void seconds(double s) { frames(static_cast<int>(s / dt_ + 0.5)); }

    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app;
    RecordingAudioSystem audio;
    FunctionSceneSource scenes;
    Runtime runtime;

private:
    double dt_;
};

}  // namespace qf::testing

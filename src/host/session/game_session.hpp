#pragma once
// One game assembled the same way for every host (headless, desktop, and the browser host to
// come): the data directory with its instance lock, settings store, log file and
// usage-statistics file; recorded app services and audio; the touch input; the scene library
// over the content directory; and the runtime. It writes a transcript of what a player would
// notice: scene loads, events, warnings and errors, URLs opened. A host adds its own window,
// sound and input around it (the desktop host's DesktopOutput, for one).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/runtime.hpp"
#include "engine/usage_stats.hpp"
#include "kit/touch_input.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace qf {

/// How a session is made.
struct SessionOptions {
    std::optional<std::filesystem::path> dataDir;  ///< --data-dir; else the usual places
    std::filesystem::path contentDir;              ///< holds scenes/scenes.json
    AppConfig app;                                 ///< page addresses; the browser is never launched
    /// Pins what the OS is said to report about the internet (scenarios: not reachable, so
    /// a run does not depend on the machine's network); unset: ask the OS.
    std::optional<Reachability> reachability;
    /// The local date and time the game reads (a scenario's own clock); none: the machine's.
    const Clock* clock = nullptr;
};

/// One warning or error the log wrote during the session.
struct LoggedLine {
    LogLevel level = LogLevel::Error;
    std::string message;
};

class GameSession {
public:
    /// Receives each transcript line, without a line break.
    using Transcript = std::function<void(const std::string& line)>;

    /// Assembles a game; nullptr with `error` set when it cannot start (no data directory,
    /// the directory in use by another game, no scene list).
    static std::unique_ptr<GameSession> open(const SessionOptions& options, Transcript transcript,
                                             std::string& error);
    /// Commits and checkpoints the store (as on quit), then takes the game down.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Runtime& runtime() { return *runtime_; }
    const Runtime& runtime() const { return *runtime_; }
    SettingsStore& store() { return *store_; }
    const SettingsStore& store() const { return *store_; }
    const UsageStats& usage() const { return *usage_; }
    HostAppServices& app() { return *app_; }
    const HostAppServices& app() const { return *app_; }
    const RecordingAudioSystem& audio() const { return *audio_; }
    RecordingAudioSystem& audio() { return *audio_; }
    /// The touch input the runtime reads (at rest unless a scenario or the bot sets it).
    TouchInput& input() { return *input_; }
    /// The scene list the runtime loads from.
    const SceneSource& scenes() const { return *scenes_; }
    /// Every warning and error logged since the session opened, in order.
    const std::vector<LoggedLine>& logLines() const { return logLines_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// Number of scene loads that took effect (a failed load does not count).
    int sceneLoads() const { return sceneLoads_; }
    /// Runs one frame of `realDelta` real seconds, then notes a quit request.
    void runFrame(double realDelta);
    /// Writes "quit" to the transcript the first time the application has asked to quit.
    void noteQuit();
    /// Writes one line of the host's own to the transcript.
    void writeTranscript(const std::string& line) const;
    /// Commits and checkpoints the store, as on quit (the destructor does it too).
    void shutdown();

private:
    GameSession() = default;
    bool assemble(const SessionOptions& options, std::string& error);
    void wireTranscript();
    void onLog(LogLevel level, const std::string& message);

    Transcript transcript_;
    std::filesystem::path dataDir_;
    int logListener_ = -1;
    std::vector<LoggedLine> logLines_;
    // Declared in the order of assembly, so that the runtime goes first and the store last.
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<UsageStats> usage_;
    std::unique_ptr<HostAppServices> app_;
    std::unique_ptr<RecordingAudioSystem> audio_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<TouchInput> input_;
    std::unique_ptr<SceneSource> scenes_;
    std::unique_ptr<Runtime> runtime_;
    int sceneLoads_ = 0;
    bool quitNoted_ = false;
    bool shutDown_ = false;
};

/// "event NAME P=V ..." as the transcript writes it.
std::string formatEvent(const RecordedEvent& event);

/// A transcript that writes each line to `out` and flushes it, so a watcher sees it at once.
GameSession::Transcript transcriptTo(std::ostream& out);

}  // namespace qf

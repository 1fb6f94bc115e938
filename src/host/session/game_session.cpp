// Assembling one game for a host and writing its transcript.
#include "host/session/game_session.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/data_dir.hpp"
#include "engine/host_files.hpp"
#include "engine/logging.hpp"
#include "engine/scene_library.hpp"
#include "engine/sqlite_store.hpp"
#include "host/session/session_input.hpp"

namespace qf {
namespace {

constexpr const char* kLogFileName = "strike.log";
constexpr const char* kEventsFileName = "events.jsonl";

// The scene list; an entry with problems is logged and left out, and the game goes on.
std::unique_ptr<SceneSource> openScenes(const std::filesystem::path& contentDir, std::string& error) {
    std::vector<SceneError> problems;
    std::optional<SceneLibrary> library = SceneLibrary::open(contentDir, TypeRegistry::global(), problems);
    if (!library) {
        error = problems.empty() ? "cannot read the scene list under " + contentDir.string() : problems.front().text();
        return nullptr;
    }
    for (const SceneError& problem : problems) log::error("{}", problem.text());
    return std::make_unique<SceneLibrary>(std::move(*library));
}

}  // namespace

std::string formatEvent(const RecordedEvent& event) {
    std::string line = "event " + event.name;
    for (const auto& [name, value] : event.parameters) line += fmt::format(" {}={}", name, value);
    return line;
}

GameSession::Transcript transcriptTo(std::ostream& out) {
    return [&out](const std::string& line) { out << line << '\n' << std::flush; };
}

std::unique_ptr<GameSession> GameSession::open(const SessionOptions& options, Transcript transcript,
                                               std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    session->transcript_ = std::move(transcript);
    if (!session->assemble(options, error)) return nullptr;
    return session;
}

bool GameSession::assemble(const SessionOptions& options, std::string& error) {
    dataDir_ = resolveDataDir(options.dataDir);
    if (dataDir_.empty()) {
        error = "no data directory: give --data-dir, or set QUILLFEN_DATA_DIR or HOME";
        return false;
    }
    if (!ensurePrivateDir(dataDir_, error)) return false;
    // Listen before the store opens, so that a damaged file kept aside shows in the transcript.
    logListener_ = logging::addListener([this](LogLevel level, const std::string& message) { onLog(level, message); });
    store_ = SqliteStore::open(dataDir_, error);
    if (store_ == nullptr) return false;
    // Only once the directory is ours: a refused second game must not write into the log of the first.
    logging::openFile(dataDir_ / kLogFileName);
    usage_ = std::make_unique<UsageStats>(dataDir_ / kEventsFileName);
    AppConfig app = options.app;
    app.launchBrowser = false;  // URLs are recorded and written to the transcript only
    app_ = std::make_unique<HostAppServices>(std::move(app));
    if (options.reachability) app_->overrideReachability(*options.reachability);
    audio_ = std::make_unique<RecordingAudioSystem>();
    scenes_ = openScenes(options.contentDir, error);
    if (scenes_ == nullptr) return false;
    files_ = std::make_unique<HostFiles>(dataDir_, options.contentDir, deviceRootFromEnvironment());
    input_ = makeTouchInput();
    runtime_ = std::make_unique<Runtime>(
        RuntimeServices{store_.get(), usage_.get(), app_.get(), audio_.get(), input_.get(), files_.get(),
                        options.clock});
    attachTouchInput(*runtime_, *input_);
    runtime_->setSceneSource(scenes_.get());
    wireTranscript();
    return true;
}

void GameSession::wireTranscript() {
    runtime_->onSceneLoaded = [this](int index, const std::string& name) {
        ++sceneLoads_;
        writeTranscript(fmt::format("scene {} {}", index, name));
    };
    usage_->onEvent = [this](const RecordedEvent& event) { writeTranscript(formatEvent(event)); };
    app_->onUrlOpened = [this](const std::string& url) { writeTranscript("opened-url " + url); };
}

GameSession::~GameSession() {
    shutdown();
    runtime_.reset();  // components may still log while they are destroyed
    if (logListener_ >= 0) logging::removeListener(logListener_);
    if (store_ != nullptr) logging::shutdown();  // the log file was opened only with the store
}

void GameSession::onLog(LogLevel level, const std::string& message) {
    if (level != LogLevel::Warning && level != LogLevel::Error) return;
    logLines_.push_back({level, message});
    writeTranscript(fmt::format("{} {}", level == LogLevel::Error ? "error" : "warning", message));
}

void GameSession::writeTranscript(const std::string& line) const {
    if (transcript_) transcript_(line);
}

void GameSession::runFrame(double realDelta) {
    runtime_->runFrame(realDelta);
    noteQuit();
}

void GameSession::noteQuit() {
    if (quitNoted_ || app_ == nullptr || !app_->quitRequested()) return;
    quitNoted_ = true;
    writeTranscript("quit");
}

void GameSession::shutdown() {
    if (shutDown_ || runtime_ == nullptr) return;
    shutDown_ = true;
    runtime_->shutdownStore();
}

}  // namespace qf

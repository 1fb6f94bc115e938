#include "engine/logging.hpp"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/data_dir.hpp"

namespace qf {
namespace {

// spdlog's own level names are the words we promise: "debug", "info", "warning", "error".
spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

// The log file on a descriptor we opened ourselves (never through a link; see openOwnFile).
// Each line is one append, so lines stay whole.
class DescriptorSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    ~DescriptorSink() override { ::close(fd_); }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        const char* data = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // a full disk loses log lines, never the game
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    void flush_() override {}  // every line is written at once

private:
    int fd_;
};

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink;
    std::shared_ptr<DescriptorSink> fileSink;
    std::unique_ptr<spdlog::logger> logger;
    std::map<int, std::shared_ptr<logging::Listener>> listeners;
    int nextListenerId = 1;

    LogState() : stderrSink(std::make_shared<spdlog::sinks::stderr_sink_mt>()) {
        stderrSink->set_pattern("%l: %v");
        stderrSink->set_level(spdlog::level::info);
        rebuildLogger();
    }

    // Called with the mutex held (or from the constructor).
    void rebuildLogger() {
        std::vector<spdlog::sink_ptr> sinks{stderrSink};
        if (fileSink) sinks.push_back(fileSink);
        // Our own logger, not spdlog's registry, so nothing else can replace or drop it.
        logger = std::make_unique<spdlog::logger>("quillfen", sinks.begin(), sinks.end());
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::info);  // a crash must not eat the last lines
    }
};

// Never destroyed: code that logs from static destructors must still find it alive.
LogState& state() {
    static LogState* instance = new LogState();
    return *instance;
}

}  // namespace

void log_detail::write(LogLevel level, const std::string& message) {
    LogState& s = state();
    std::vector<std::shared_ptr<logging::Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        s.logger->log(toSpdlog(level), message);
        listeners.reserve(s.listeners.size());
        for (const auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    // Outside the lock: a listener may log, add or remove listeners.
    for (const auto& listener : listeners) (*listener)(level, message);
}

namespace logging {

void openFile(const std::filesystem::path& file) {
    LogState& s = state();
    std::string failure;
    {
        std::lock_guard lock(s.mutex);
        try {
            std::error_code ignored;
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
            // The log may name the player's files: owner-only, like everything in the data directory.
            const int fd = openOwnFile(file, O_WRONLY | O_APPEND | O_CREAT, failure);
            if (fd >= 0) {
                auto sink = std::make_shared<DescriptorSink>(fd);
                sink->set_pattern("%Y-%m-%dT%H:%M:%S.%e %l: %v");
                s.fileSink = std::move(sink);
                s.rebuildLogger();
            }
        } catch (const std::exception& e) {
            failure = file.string() + ": " + e.what();
        }
    }
    if (!failure.empty()) log::warning("the log file is not written: {}", failure);
}

void setStderrLevel(LogLevel min) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrSink->set_level(toSpdlog(min));
}

int addListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListenerId++;
    s.listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void removeListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void shutdown() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.logger->flush();
    if (!s.fileSink) return;
    s.fileSink.reset();
    s.rebuildLogger();
}

}  // namespace logging
}  // namespace qf

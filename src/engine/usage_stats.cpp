#include "engine/usage_stats.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "engine/data_dir.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {

// ISO-8601 in UTC with milliseconds: 2025-03-01T09:30:00.250Z.
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", utc, static_cast<int>(millis));
}

}  // namespace

UsageStats::UsageStats(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    // Never through a link, and owner-only on the open file: events are the player's business.
    std::string error;
    fd_ = openOwnFile(file_, O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd_ < 0) reportFailure(error);
}

UsageStats::~UsageStats() {
    if (fd_ >= 0) ::close(fd_);
}

void UsageStats::customEvent(const std::string& name, const std::map<std::string, int>& parameters) {
    events_.push_back({name, parameters});
    if (fd_ >= 0) {
        nlohmann::ordered_json line;
        line["time"] = utcNow();
        line["event"] = name;
        line["params"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : parameters) line["params"][key] = value;
        // Replace: an odd byte in an event name must not stop the line from being written.
        writeLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    }
    if (onEvent) onEvent(events_.back());
}

void UsageStats::writeLine(const std::string& line) {
    // One write per line keeps lines whole; short writes are continued.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reportFailure(n < 0 ? std::strerror(errno) : "nothing was written");
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void UsageStats::reportFailure(const std::string& what) {
    if (failureReported_) return;
    failureReported_ = true;
    log::warning("cannot write usage statistics to {}: {} (events are still recorded in memory)",
                 file_.string(), what);
}

}  // namespace qf

#pragma once
// Usage statistics kept on this machine: every custom event is appended as one JSON line
// to events.jsonl in the data directory and recorded in memory for tests and transcripts.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace qf {

/// One custom event as the game sent it.
struct RecordedEvent {
    std::string name;
    std::map<std::string, int> parameters;
};

class UsageStats final : public Analytics {
public:
    /// Appends to `file` (created with owner-only rights); an empty path records only.
    explicit UsageStats(std::filesystem::path file);
    ~UsageStats() override;
    UsageStats(const UsageStats&) = delete;
    UsageStats& operator=(const UsageStats&) = delete;

    /// Records the event, writes {"time","event","params"} as one line and calls onEvent.
    /// A file that cannot be written is logged once; recording goes on.
    void customEvent(const std::string& name, const std::map<std::string, int>& parameters) override;

    /// Every event since construction, in order.
    const std::vector<RecordedEvent>& events() const { return events_; }
    /// The file written to (empty when recording only).
    const std::filesystem::path& file() const { return file_; }

    /// Called after each event is recorded (transcripts).
    std::function<void(const RecordedEvent&)> onEvent;

private:
    void writeLine(const std::string& line);
    void reportFailure(const std::string& what);

    std::filesystem::path file_;
    int fd_ = -1;
    bool failureReported_ = false;
    std::vector<RecordedEvent> events_;
};

}  // namespace qf

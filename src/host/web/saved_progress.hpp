#pragma once
// The saved progress of the page: the data directory lives in the browser's memory, mounted
// over IndexedDB (emscripten's IDBFS). SavedProgress writes it through to IndexedDB after each
// frame that committed the settings store, at least once a second for the other files (the
// catalogue, the events, the log), and at once when the page is hidden. A write is one
// IndexedDB transaction holding a snapshot taken between frames, so a closed tab keeps the
// last whole snapshot: at most a second of progress is lost, and never half a commit.
#include <cstdint>
#include <filesystem>

namespace qf {

class SavedProgress {
public:
    /// Once a second at least (real time).
    static constexpr double kPeriodSeconds = 1.0;

    /// Watches `storeFile` (the settings database) for commits.
    explicit SavedProgress(std::filesystem::path storeFile);
    /// After each frame, at `now` seconds: writes through when the store committed or a period
    /// has passed since the last write.
    void afterFrame(double now);
    /// Writes through now (the page is hidden or the game ends).
    void flush();

private:
    // The store file's modification time and size; a commit changes one of them.
    struct Stamp {
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;

    std::filesystem::path storeFile_;
    Stamp seen_;
    double lastWrite_ = 0.0;
};

}  // namespace qf

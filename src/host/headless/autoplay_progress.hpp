#pragma once
// What a watcher of an autoplay run sees: on a terminal, one status line (level, kills,
// health, gold) redrawn in place under the transcript; elsewhere only the transcript's
// plain lines, one per event, so a log file or a test reads the same every run.
#include <ostream>
#include <string>

#include "host/headless/autoplay_bot.hpp"

namespace qf {

class AutoplayProgress {
public:
    /// `terminal`: standard output is a terminal, so the status line may redraw in place.
    AutoplayProgress(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

    /// Writes a lasting line (above the status line on a terminal).
    void line(const std::string& text);
    /// Redraws the status line when its text changed; nothing when not on a terminal.
    void status(const AutoplayStatus& status);
    /// Removes the status line, so the summary starts on a clean line.
    void clear();

    /// "level 3 | kills 2/5 | health 420 | gold 1250", or "menu | gold 1250" between levels.
    static std::string statusText(const AutoplayStatus& status);

private:
    std::ostream& out_;
    bool terminal_;
    std::string shown_;  // the status line on screen, empty when none
};

}  // namespace qf

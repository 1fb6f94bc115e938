// The autoplay status line and the transcript lines around it.
#include "host/headless/autoplay_progress.hpp"

#include <fmt/format.h>

namespace qf {
namespace {
constexpr const char* kClearLine = "\r\033[K";  // back to the line's start, erase to its end
}  // namespace

std::string AutoplayProgress::statusText(const AutoplayStatus& status) {
    if (status.level == 0) return fmt::format("menu | gold {}", status.gold);
    return fmt::format("level {} | kills {}/{} | health {:.0f} | gold {}", status.level, status.kills, status.total,
                       status.health, status.gold);
}

void AutoplayProgress::line(const std::string& text) {
    if (terminal_ && !shown_.empty()) out_ << kClearLine;
    out_ << text << '\n';
    if (terminal_ && !shown_.empty()) out_ << shown_;
    out_ << std::flush;
}

void AutoplayProgress::status(const AutoplayStatus& status) {
    if (!terminal_) return;
    std::string text = statusText(status);
    if (text == shown_) return;
    shown_ = std::move(text);
    out_ << kClearLine << shown_ << std::flush;
}

void AutoplayProgress::clear() {
    if (!terminal_ || shown_.empty()) return;
    out_ << kClearLine << std::flush;
    shown_.clear();
}

}  // namespace qf

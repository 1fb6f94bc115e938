#pragma once
// `strike --headless --autoplay`: the game on the virtual clock with the bot playing it from
// the boot screen on, a transcript, a status line on a terminal and a summary at the end.
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/autoplay_bot.hpp"
#include "host/headless/headless_runner.hpp"

namespace qf {

/// What an autoplay run did, for tests and benchmarks.
struct AutoplayReport {
    AutoplayTally tally;
    /// Every transcript line in order (the game's and the bot's), without the summary, which
    /// holds the wall time; the same seed and content give the same lines.
    std::vector<std::string> transcript;
    long long frames = 0;
    double simulatedSeconds = 0.0;  ///< virtual-clock seconds run
    std::string failure;            ///< why the bot gave up; empty when it did not
};

/// Runs the bot (options.autoplayLevels, options.seed) until its goal, a give-up, the
/// game's own quit or the frame limit. Returns 0 when the run ended as asked (goal or
/// frame limit), 1 when the game could not start or the bot gave up.
int runAutoplay(const HeadlessOptions& options, std::ostream& out, std::ostream& err,
                AutoplayReport* report = nullptr);

/// FNV-1a over the lines, each ended by a line break: a short fingerprint of a run.
unsigned long long transcriptHash(const std::vector<std::string>& lines);

}  // namespace qf

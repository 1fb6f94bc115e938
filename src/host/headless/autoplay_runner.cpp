// The autoplay run: a session, the bot before every frame, the status line and the summary.
#include "host/headless/autoplay_runner.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include <fmt/format.h>

#include "host/headless/autoplay_progress.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Plays a headless session with the bot and reports the outcome. runAutoplay opens and seeds the
// session, loads scene 0, then repeats one cycle: the bot acts, the frame runs, the status line is
// refreshed. Session and bot log through the same callback, which feeds both the transcript and
// the screen. The bot's results and the gold are taken while the session still exists, and the
// summary comes after it is destroyed.
constexpr unsigned kDefaultAutoplaySeed = 1;

// Only std::cout itself qualifies: a string stream gets plain lines even when the process runs in
// a terminal.
bool isTerminal(const std::ostream& out) { return &out == &std::cout && isatty(fileno(stdout)) == 1; }

std::string summary(const AutoplayReport& report, int gold, double wallSeconds) {
    const double speed = wallSeconds > 0.0 ? report.simulatedSeconds / wallSeconds : 0.0;
    return fmt::format("autoplay: won {} level{}, lost {}; gold {}; {:.1f} s simulated in {:.1f} s ({:.0f}x)",
                       report.tally.won, report.tally.won == 1 ? "" : "s", report.tally.lost, gold,
                       report.simulatedSeconds, wallSeconds, speed);
}

}  // namespace

unsigned long long transcriptHash(const std::vector<std::string>& lines) {
    unsigned long long hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        // XOR comes before the multiplication; swapping them gives FNV-1 and other values. The
        // unsigned product wraps modulo 2^64, as the hash needs.
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const std::string& line : lines) {
        for (const char c : line) mix(static_cast<unsigned char>(c));
        // The break keeps {"ab", "c"} and {"a", "bc"} apart.
        mix('\n');
    }
    return hash;
}

int runAutoplay(const HeadlessOptions& options, std::ostream& out, std::ostream& err, AutoplayReport* report) {
    AutoplayReport local;
    AutoplayReport& r = report != nullptr ? *report : local;
    // A reused report would otherwise keep the earlier transcript and frame count.
    r = AutoplayReport{};
    const auto wallStart = std::chrono::steady_clock::now();
    AutoplayProgress progress(out, isTerminal(out));
    const auto write = [&](const std::string& line) {
        r.transcript.push_back(line);
        progress.line(line);
    };
    std::string error;
    auto session = GameSession::open(options.session, write, error);
    if (session == nullptr) {
        err << "strike: " << error << '\n';
        return 1;
    }
    // Seeded before prepare and the scene load, so random draws made there repeat too.
    session->runtime().setRandomSeed(options.seed.value_or(kDefaultAutoplaySeed));
    if (options.prepare) options.prepare(*session);
    session->runtime().loadSceneNow(0);
    if (session->sceneLoads() == 0) {
        err << "strike: scene 0 could not be loaded (see the errors above)\n";
        return 1;
    }
    AutoplayBot bot(*session, options.autoplayLevels.value_or(0), write, options.autoplayMissions);
    while (true) {
        bot.beforeFrame();
        session->noteQuit();
        // Tested before the frame runs, so a limit of 0 runs none.
        if (bot.finished() || session->app().quitRequested() || (options.frames && r.frames >= *options.frames)) break;
        session->runFrame(options.frameTime);
        // Counted before afterFrame, so the frame on which that callback stops the run is
        // included.
        ++r.frames;
        progress.status(bot.status());
        if (options.afterFrame && !options.afterFrame(*session)) break;
    }
    r.tally = bot.tally();
    r.failure = bot.failure();
    // 600 frames of 0.02 s make 12 s, however long they took to run.
    r.simulatedSeconds = static_cast<double>(r.frames) * options.frameTime;
    write(fmt::format("ran {} frames, {:.3f} s of real time", r.frames, r.simulatedSeconds));
    const int gold = session->store().getInt(keys::kGold);
    session.reset();  // commits and checkpoints the store before the summary claims it
    progress.clear();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    out << summary(r, gold, wall.count()) << '\n' << std::flush;
    if (!r.failure.empty()) {
        err << "strike: autoplay gave up: " << r.failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace qf

#pragma once
// `strike --headless`: the game on a virtual clock with no window, printing a transcript.
#include <functional>
#include <optional>
#include <ostream>

#include "host/session/game_session.hpp"

namespace qf {

/// The real frame time of the virtual clock unless told otherwise (seconds).
inline constexpr double kDefaultFrameTime = 1.0 / 30.0;

struct HeadlessOptions {
    SessionOptions session;
    std::optional<long long> frames;       ///< stop after this many frames; else run until the game quits
    double frameTime = kDefaultFrameTime;  ///< real seconds per frame (> 0)
    bool autoplay = false;                 ///< let the bot play (autoplay_runner.hpp)
    std::optional<int> autoplayLevels;     ///< --levels: the bot stops after this many wins; else after level 30
    bool autoplayMissions = false;         ///< --missions: the bot plays the missions, not the chapters
    std::optional<unsigned> seed;          ///< the world's random seed; autoplay: 1 unless given
    std::optional<std::string> startScene; ///< --scene: the scene to start on; else the boot scene
    /// Autoplay: called with the session before the first frame (a window installs its view).
    std::function<void(GameSession&)> prepare;
    /// Autoplay: called after each frame; false ends the run (the window was closed).
    std::function<bool(GameSession&)> afterFrame;
};

/// Loads scene 0 (or the start scene) and runs frames until the game quits or the frame limit is reached; the
/// transcript goes to `out`, problems to `err`. With `autoplay` the bot plays (runAutoplay).
/// Returns 0 when the game ran, 1 when it could not start (or the bot gave up), 2 for a bad
/// frame time or level count.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qf

#pragma once
// `strike`: the game in a desktop window. SDL2 window and events, the OpenGL view, the
// touch-style input, sound, and the loop paced as the game asks (frame rate, vertical sync).
#include <filesystem>
#include <optional>
#include <ostream>

#include "host/desktop/gl_context.hpp"
#include "host/session/game_session.hpp"
#include "host/headless/headless_runner.hpp"

namespace qf {

struct DesktopOptions {
    SessionOptions session;
    WindowOptions window;
    std::optional<unsigned> seed;      ///< the world's random seed; none: from the clock
    std::filesystem::path soundsDir;   ///< the WAV clips, one per clip name
    std::filesystem::path fontDir;     ///< holds DejaVuSans.ttf
    std::optional<long long> frames;   ///< stop after this many frames; else play until closed
    std::optional<std::string> startScene;  ///< --scene: the scene to start on; else the boot scene
};

/// Plays until the window is closed, the game quits or the frame limit is reached; the
/// store is committed on the way out. Returns 0 after a normal end, 1 when no window could be opened (no display) or the
/// game could not start.
int runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err);

/// `strike --autoplay`: the bot plays (as `--headless --autoplay` with `headless`) and the
/// window shows it, with sound, paced to the virtual clock's frame time. Closing the window
/// ends the run. Returns as runHeadless does, or 1 when no window can be opened.
int runDesktopAutoplay(const DesktopOptions& options, HeadlessOptions headless, std::ostream& out,
                       std::ostream& err);

}  // namespace qf

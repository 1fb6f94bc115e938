// The desktop window's loop: events in, one frame of the game, sound, swap, pace.
#include "host/desktop/desktop_host.hpp"

#include <ctime>

#include "host/desktop/desktop_loop.hpp"
#include "host/desktop/frame_pacer.hpp"

namespace qf {

namespace {

// Vertical sync as the game asks for it; a driver that refuses leaves the pacer in charge.
class SwapControl {
public:
    explicit SwapControl(GlWindow& window) : window_(window) {}

    /// Applies the game's vertical sync count when it changed; true while sync paces frames.
    bool apply(int wanted) {
        if (wanted == applied_) return on_;
        applied_ = wanted;
        on_ = wanted > 0 && window_.setSwapInterval(wanted);
        if (wanted == 0) window_.setSwapInterval(0);
        return on_;
    }

private:
    GlWindow& window_;
    int applied_ = -1;
    bool on_ = false;
};

void play(DesktopLoop& loop, GlWindow& window, GameSession& game, std::optional<long long> frames) {
    FramePacer pacer;
    SwapControl swap(window);
    for (long long frame = 0; !loop.closed() && !loop.quitRequested() && (!frames || frame < *frames); ++frame) {
        loop.pumpEvents();
        const bool vsync = swap.apply(game.app().vSyncCount());
        loop.frame(pacer.nextFrame(game.app().targetFrameRate(), vsync));
    }
}

}  // namespace

int runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    // Touches are touches: SDL must not also report them as mouse clicks (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::string error;
    auto window = GlWindow::open(options.window, error);
    if (window == nullptr) {
        err << "strike: " << error << "\nNo window can be opened here; the same game runs without one:\n"
            << "  strike --headless --autoplay\n";
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    auto game = GameSession::open(options.session, transcriptTo(out), error);
    if (game == nullptr) {
        err << "strike: " << error << '\n';
        return 1;
    }
    {
        DesktopLoop loop(*window, *game, options.soundsDir);
        const unsigned seed = options.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
        if (!loop.start(options.fontDir, seed, options.startScene, error)) {
            err << "strike: " << error << '\n';
            return 1;
        }
        play(loop, *window, *game, options.frames);
    }
    game->shutdown();
    return 0;
}

}  // namespace qf

// The desktop window's loop: events in, one frame of the game, sound, swap, pace.
#include "host/desktop/desktop_host.hpp"

#include <ctime>

#include "host/desktop/desktop_input.hpp"
#include "host/desktop/desktop_output.hpp"
#include "host/desktop/frame_pacer.hpp"
#include "host/headless/start_scene.hpp"

namespace qf {

namespace {

class DesktopLoop {
public:
    DesktopLoop(GlWindow& window, GameSession& game, const DesktopOptions& options)
        : window_(window), game_(game), input_(game.input()), output_(window, options.soundsDir) {}

    bool start(const DesktopOptions& options, std::string& error) {
        if (!output_.init(options.fontDir, error)) return false;
        output_.attach(game_);
        game_.runtime().setRandomSeed(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
        return loadStartScene(game_, options.startScene, error);
    }

    void run(std::optional<long long> frames) {
        for (long long frame = 0; !closed_ && !game_.app().quitRequested() && (!frames || frame < *frames); ++frame) {
            pumpEvents();
            applyDisplayRequests();
            const double realDelta = pacer_.nextFrame(game_.app().targetFrameRate(), vsyncOn_);
            game_.runFrame(realDelta);
            output_.present(game_);
        }
        output_.detach(game_);
    }

private:
    void pumpEvents() {
        const Vec2 screen = window_.drawableSize();
        game_.input().setScreenSize(screen);
        input_.setWindowSize(window_.windowSize());
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) closed_ = true;
            else if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
            else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
                window_.toggleFullscreen();
            else input_.handle(event, output_.view().layout(), screen);
        }
        input_.flush(game_.runtime(), output_.view().layout());
        output_.view().ui().setHover(input_.hovered(output_.view().layout()));
        output_.view().ui().setPressed(input_.pressed());
        output_.view().ui().setCursor(input_.padCursor());
        const bool lock = focused_ && input_.wantsPointerLock(output_.view().layout());
        if (lock != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        game_.input().setPointerLocked(lock);
    }

    void windowEvent(const SDL_WindowEvent& event) {
        if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            focused_ = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            game_.runtime().setFocus(focused_);
        }
    }

    // Vertical sync as the game asks for it; a driver that refuses leaves the pacer in charge.
    void applyDisplayRequests() {
        const int wanted = game_.app().vSyncCount();
        if (wanted == appliedVSync_) return;
        appliedVSync_ = wanted;
        vsyncOn_ = wanted > 0 && window_.setSwapInterval(wanted);
        if (wanted == 0) window_.setSwapInterval(0);
    }

    GlWindow& window_;
    GameSession& game_;
    DesktopInput input_;
    DesktopOutput output_;
    FramePacer pacer_;
    bool closed_ = false;
    bool focused_ = true;
    bool vsyncOn_ = false;
    int appliedVSync_ = -1;
};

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
    DesktopLoop loop(*window, *game, options);
    if (!loop.start(options, error)) {
        err << "strike: " << error << '\n';
        return 1;
    }
    loop.run(options.frames);
    game->shutdown();
    return 0;
}

}  // namespace qf

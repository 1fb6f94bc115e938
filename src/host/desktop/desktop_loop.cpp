// Stepping a game in an SDL window: events in, one frame, sound and picture out.
#include "host/desktop/desktop_loop.hpp"

#include "host/headless/start_scene.hpp"

namespace qf {

DesktopLoop::DesktopLoop(GlWindow& window, GameSession& game, const std::filesystem::path& soundsDir)
    : window_(window), game_(game), input_(game.input()), output_(window, soundsDir) {}

DesktopLoop::~DesktopLoop() {
    // Skipped when start failed before attaching. A start that failed later, while loading the
    // scene, still detaches here.
    if (attached_) output_.detach(game_);
}

bool DesktopLoop::start(const std::filesystem::path& fontDir, unsigned seed,
                        const std::optional<std::string>& startScene, std::string& error) {
    if (!output_.init(fontDir, error)) return false;
    // Attached and seeded before the scene loads, so the output is already connected during
    // loading and random draws made there follow the seed.
    output_.attach(game_);
    attached_ = true;
    game_.runtime().setRandomSeed(seed);
    return loadStartScene(game_, startScene, error);
}

void DesktopLoop::pumpEvents() {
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
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) mousePressed_ = true;
        // A finger takes the mouse's turn away: after a click and then a tap, a host that captures
        // only after a press lets the mouse go until the next click.
        if (event.type == SDL_FINGERDOWN) mousePressed_ = false;
    }
    // Once per pump, after the queue is empty, so the frame gets the sum of its events. Hover,
    // pressed and cursor are read afterwards because the flush can move the gamepad cursor.
    input_.flush(game_.runtime(), output_.view().layout());
    output_.view().ui().setHover(input_.hovered(output_.view().layout()));
    output_.view().ui().setPressed(input_.pressed());
    output_.view().ui().setCursor(input_.padCursor());
    const bool lock = focused_ && input_.wantsPointerLock(output_.view().layout());
    // With captureAfterPress_ on and no click yet, lock is true but capture is false: the game
    // plays as locked while the mouse stays free.
    const bool capture = lock && (!captureAfterPress_ || mousePressed_);
    // Asks SDL for its current mode, so the switch is made only on a change.
    if (capture != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    game_.input().setPointerLocked(lock);
}

void DesktopLoop::frame(double realDelta) {
    // The game steps first, so the picture shows this frame's state and leaves its layout for the
    // next pump.
    game_.runFrame(realDelta);
    output_.present(game_);
}

void DesktopLoop::windowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        game_.runtime().setFocus(focused_);
    }
}

}  // namespace qf

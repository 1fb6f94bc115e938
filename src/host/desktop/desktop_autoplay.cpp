// The bot's run shown in the window: the headless autoplay with the desktop's view and sound.
#include <cmath>
#include <optional>

#include "host/desktop/desktop_host.hpp"
#include "host/desktop/desktop_output.hpp"
#include "host/desktop/frame_pacer.hpp"
#include "host/headless/headless_runner.hpp"

namespace qf {

namespace {
// Window events while the bot plays: closing ends the run, F11 switches fullscreen; the bot
// alone gives the game its input.
bool keepOpen(GlWindow& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
            window.toggleFullscreen();
    }
    return true;
}
}  // namespace

int runDesktopAutoplay(const DesktopOptions& options, HeadlessOptions headless, std::ostream& out,
                       std::ostream& err) {
    std::string error;
    auto window = GlWindow::open(options.window, error);
    std::optional<DesktopOutput> output;
    if (window != nullptr) output.emplace(*window, options.soundsDir);
    if (window == nullptr || !output->init(options.fontDir, error)) {
        err << "strike: " << error << "\nWatch the bot without a window instead: strike --headless --autoplay\n";
        return 1;
    }
    FramePacer pacer;
    const int rate = static_cast<int>(std::lround(1.0 / headless.frameTime));
    headless.prepare = [&](GameSession& game) { output->attach(game); };
    headless.afterFrame = [&](GameSession& game) {
        output->present(game);
        pacer.nextFrame(rate, false);
        return keepOpen(*window);
    };
    headless.autoplay = true;
    return runHeadless(headless, out, err);  // which checks the frame time and level count first
}

}  // namespace qf

// Connecting a game session's render stage and sound to the window.
#include "host/desktop/desktop_output.hpp"

#include "host/desktop/frame_pacer.hpp"
#include "host/desktop/gl_api.hpp"

namespace qf {

// Wires a game session's render stage and sound callbacks to the window. The lambdas that attach
// installs hold this object and the game by reference until detach clears them, and present
// follows each frame because it reads whether the hook's draw showed any mesh and how long that
// frame took.
DesktopOutput::DesktopOutput(GlWindow& window, const std::filesystem::path& soundsDir)
    : window_(window), audio_(DesktopAudioOptions{soundsDir, true}) {}

void DesktopOutput::attach(GameSession& game) {
    game.input().setScreenSize(window_.drawableSize());
    game.audio().onOneShot = [this, &game](const OneShotPlay& play) { audio_.playOneShot(play, game.audio().volume()); };
    game.audio().onReset = [this](SpeakerMode mode) { audio_.reopen(mode); };
    game.runtime().hooks().render = [this, &game](Runtime& world) {
        view_.draw(world, window_.drawableSize(), viewScale_.frameScale(game.store()));
        if (viewScale_.on()) glFinish();
    };
}

void DesktopOutput::detach(GameSession& game) {
    game.runtime().hooks().render = nullptr;
    game.audio().onOneShot = nullptr;
    game.audio().onReset = nullptr;
}

void DesktopOutput::present(GameSession& game) {
    if (view_.drewWorld()) {
        const int rate = game.app().targetFrameRate();
        // A target rate of zero or less falls back to the pacer's default; a rate of 50 gives a
        // budget of 0.02 seconds.
        const double budget = 1.0 / (rate > 0 ? rate : FramePacer::kDefaultFrameRate);
        viewScale_.frameDrawn(game.store(), game.runtime().lastFrameProfile().total, budget);
    }
    audio_.update(game.runtime(), game.audio().volume());
    window_.swap();
}

}  // namespace qf

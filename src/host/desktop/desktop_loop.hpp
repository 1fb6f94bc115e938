#pragma once
// One game played in an SDL window, a frame at a time: the window's events into the
// touch-style input, one frame of the game, its picture and sound. The desktop window's loop
// and the browser's main loop both step it; each paces the frames its own way.
#include <filesystem>
#include <optional>
#include <string>

#include "host/desktop/desktop_input.hpp"
#include "host/desktop/desktop_output.hpp"
#include "host/desktop/gl_context.hpp"
#include "host/session/game_session.hpp"

namespace qf {

class DesktopLoop {
public:
    /// Plays `game` in `window` (both must outlive this), with the clips of `soundsDir`.
    DesktopLoop(GlWindow& window, GameSession& game, const std::filesystem::path& soundsDir);
    /// Disconnects the view and sound from the game.
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    /// Loads the font, seeds the world and loads the start scene (`startScene`, else the boot
    /// scene); false with `error` set when the game cannot be shown or started.
    bool start(const std::filesystem::path& fontDir, unsigned seed, const std::optional<std::string>& startScene,
               std::string& error);
    /// Takes the window's pending events (closing, focus, F11, input) and writes this frame's
    /// input; applies the pointer lock play wants.
    void pumpEvents();
    /// One frame of `realDelta` real seconds, then its sound and picture.
    void frame(double realDelta);
    /// The window was closed.
    bool closed() const { return closed_; }
    /// The game asked to quit.
    bool quitRequested() const { return game_.app().quitRequested(); }
    /// The focus the window last reported (the runtime was told).
    bool focused() const { return focused_; }
    /// In a web page the mouse is captured (SDL's relative mode: the browser's pointer lock)
    /// only once it has pressed: a page may lock the pointer only in answer to a mouse press,
    /// and a phone has none. The game's play state (the kit's locked pointer) is the same.
    void captureMouseOnlyAfterPress(bool on) { captureAfterPress_ = on; }
    /// The view, with the UI layout of the last frame drawn.
    const DesktopView& view() { return output_.view(); }

private:
    void windowEvent(const SDL_WindowEvent& event);

    GlWindow& window_;
    GameSession& game_;
    DesktopInput input_;
    DesktopOutput output_;
    bool attached_ = false;
    bool closed_ = false;
    bool focused_ = true;
    bool captureAfterPress_ = false;
    bool mousePressed_ = false;  // the last press was the mouse's (not a finger's)
};

}  // namespace qf

#pragma once
// What a player sees and hears of a game session in the window: the view drawn at the
// frame's render stage, the one-shots played as the game asks, looping sources followed
// and the picture swapped after each frame. The window loop and the bot's shown run share it.
// The 3D view's resolution adapts to the measured frame time unless the player switched it
// off (AdaptiveViewScale); while it adapts, the render stage waits for the GL to finish, so
// the runtime's frame time holds the drawing (the swap's wait for the screen stays out).
#include <filesystem>
#include <string>

#include "host/desktop/adaptive_view_scale.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "host/desktop/sdl_audio.hpp"
#include "host/session/game_session.hpp"

namespace qf {

class DesktopOutput {
public:
    /// Loads the clips of `soundsDir` and opens the sound device (silent without one).
    DesktopOutput(GlWindow& window, const std::filesystem::path& soundsDir);
    /// Compiles the view's shaders and loads its font; false with `error` set when it cannot draw.
    bool init(const std::filesystem::path& fontDir, std::string& error) { return view_.init(fontDir, error); }
    /// From now on `game` is drawn at its render stage and its one-shots sound.
    void attach(GameSession& game);
    /// Undoes attach (before the game or this output goes).
    void detach(GameSession& game);
    /// After a frame of `game`: its looping sources to the mixer, then the picture to the screen.
    void present(GameSession& game);
    DesktopView& view() { return view_; }
    const AdaptiveViewScale& viewScale() const { return viewScale_; }

private:
    GlWindow& window_;
    DesktopView view_;
    AdaptiveViewScale viewScale_;
    DesktopAudio audio_;
};

}  // namespace qf

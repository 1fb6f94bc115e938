#pragma once
// An SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 where desktop GL is not
// there), made current on this thread. With SDL's offscreen video driver it renders
// without a display (screenshots, tests).
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/math.hpp"

namespace qf {

struct WindowOptions {
    std::string title = "Quillfen Strike";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;  ///< not shown (offscreen rendering)
    /// A backing store at the screen's full pixel size on high-density screens (the browser
    /// build on phones); off: one pixel per point.
    bool highDensity = false;
};

class GlWindow {
public:
    /// Initialises SDL's video (once per process), opens the window and its context;
    /// nullptr with `error` set when either fails.
    static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    /// The drawable size in pixels (the window's size in points, unless highDensity).
    Vec2 drawableSize() const;
    /// The window size in points, the unit of mouse positions.
    Vec2 windowSize() const;
    /// Vertical sync every `count` frames (0 off); false when the driver refuses.
    bool setSwapInterval(int count);
    void swap() { SDL_GL_SwapWindow(window_); }
    /// Between windowed and desktop fullscreen.
    void toggleFullscreen();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace qf

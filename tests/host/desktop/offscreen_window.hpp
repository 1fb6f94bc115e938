#pragma once
// An offscreen OpenGL window for tests that read back what they draw (SDL's offscreen video
// driver over Mesa).
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "host/desktop/gl_context.hpp"

namespace qf::testing {

/// A hidden window of `width` x `height` pixels with a current GL context, or nullptr with
/// `error` set where no OpenGL can be had.
inline std::unique_ptr<GlWindow> openOffscreenWindow(const std::string& title, int width, int height,
                                                     std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.hidden = true;
    return GlWindow::open(options, error);
}

}  // namespace qf::testing

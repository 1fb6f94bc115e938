#pragma once
// An offscreen 1280 x 720 window with the content world drawn into it every frame: the one
// set-up of the drawn-frame benchmarks.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "content_world.hpp"
#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"

namespace qf {

struct DrawnWorld {
    static constexpr Vec2 kScreen{1280.0f, 720.0f};

    /// Opens the window, the content world and the view, and hooks the view into the
    /// runtime's render stage; false (the benchmark skipped with the reason) when any fails.
    bool open(benchmark::State& state) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        window = GlWindow::open({"bench", 1280, 720, false, true}, error);
        world = window != nullptr ? ContentWorld::open() : nullptr;
        if (world == nullptr || !view.init(QF_DEFAULT_FONT_DIR, error)) {
            state.SkipWithError(error.empty() ? "the content directory did not open" : error.c_str());
            return false;
        }
        world->runtime.hooks().render = [this](Runtime& r) {
            view.draw(r, kScreen, viewScale);
            glFinish();  // the software renderer works inside the frame it is given
        };
        return true;
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<ContentWorld> world;
    DesktopView view;
    float viewScale = 1.0f;  ///< the scale the 3D view is drawn at
};

}  // namespace qf

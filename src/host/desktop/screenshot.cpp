// Offscreen frames on the virtual clock, captured from the back buffer and written as PNG.
#include "host/desktop/screenshot.hpp"

#include <sstream>

#include "host/desktop/gl_api.hpp"
#define STB_IMAGE_WRITE_IMPLEMENTATION  // the one place the PNG writer is compiled
#include <stb_image_write.h>

#include "host/desktop/desktop_view.hpp"
#include "host/desktop/gl_context.hpp"
#include "host/headless/scenario_command.hpp"

namespace qf {

namespace {

// The back buffer of the current context, flipped so that rows run from the top.
Screenshot readBackBuffer(int width, int height) {
    // The cast makes the whole product std::size_t, so a large frame does not overflow int;
    // 1280x720 gives 3,686,400 bytes.
    Screenshot image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    // Rows are packed without padding, so each one starts exactly width * 4 bytes after the last,
    // as the copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so the source row is mirrored: at height 720,
        // output row 0 comes from row 719 and row 719 from row 0.
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    image.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    return image;
}

}  // namespace

std::optional<Screenshot> captureScreenshot(const ScreenshotOptions& options, std::ostream& out, std::string& error) {
    // Checked before a window is opened; the buffer sizes in readBackBuffer also rely on a
    // positive width and height.
    if (options.frames < 1 || options.width < 1 || options.height < 1) {
        error = "--frames and the size must be at least 1";
        return std::nullopt;
    }
    // Screenshots never need a display, whatever the machine has.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Declared before the view, so it is destroyed after it, and opened first because the view is
    // set up and drawn with the window's GL context.
    auto window = GlWindow::open({"Quillfen Strike", options.width, options.height, false, true}, error);
    if (window == nullptr) return std::nullopt;
    DesktopView view;
    if (!view.init(options.fontDir, error)) return std::nullopt;

    const Vec2 framebuffer{static_cast<float>(options.width), static_cast<float>(options.height)};
    std::optional<Screenshot> captured;
    bool drawing = false;  // the scenario's own frames are not drawn: only the last N are
    ScenarioOptions run;
    run.dataDir = options.dataDir;
    run.frameTime = options.frameTime;
    run.contentDir = options.contentDir;
    run.app = options.app;
    // The hook holds references to this function's locals, so it must not be called once they are
    // gone; run.finish removes it.
    run.prepare = [&](GameSession& game) {
        game.input().setScreenSize(framebuffer);
        game.runtime().hooks().render = [&](Runtime& world) {
            if (drawing) view.draw(world, framebuffer);
        };
    };
    run.finish = [&](GameSession& game) -> std::string {
        drawing = true;
        // A quit request ends the loop early, and the capture below still takes whatever the back
        // buffer holds by then.
        for (int i = 0; i < options.frames && !game.app().quitRequested(); ++i) game.runFrame(options.frameTime);
        game.runtime().hooks().render = nullptr;
        // Read before inspect runs, so nothing the callback does to the game can change the
        // captured picture.
        captured = readBackBuffer(options.width, options.height);
        if (options.inspect) options.inspect(game, view.layout());
        return {};
    };
    std::ostringstream problems;
    // Without a script the game starts as it would for a player.
    const int status = options.scenario ? runScenarioFile(*options.scenario, run, out, problems)
                                        : runScenarioText("screenshot", "load 0\n", run, out, problems);
    // A zero status alone is not enough: without a capture from run.finish there is no image to
    // return.
    if (status != 0 || !captured) {
        error = problems.str().empty() ? "the scenario failed (see its last line)" : problems.str();
        return std::nullopt;
    }
    return captured;
}

bool writePng(const Screenshot& image, const std::filesystem::path& file, std::string& error) {
    if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

int runScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto image = captureScreenshot(options, out, error);
    if (!image) {
        err << "strike --screenshot: " << error << '\n';
        // A frame count below 1 counts as bad usage and gives 2; other capture failures give 1.
        return options.frames < 1 ? 2 : 1;
    }
    if (!writePng(*image, options.file, error)) {
        err << "strike --screenshot: " << error << '\n';
        return 1;
    }
    out << "screenshot " << options.file.string() << ' ' << image->width << 'x' << image->height << '\n';
    return 0;
}

}  // namespace qf

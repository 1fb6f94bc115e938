#pragma once
// `strike --screenshot FILE --frames N [--scenario FILE]`: the game drawn offscreen (SDL's
// offscreen video driver) on the virtual clock, and the last frame written as a PNG. The
// scenario (else just "load 0") runs first without drawing; then N frames are drawn.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app_services.hpp"
#include "host/desktop/ui_layout.hpp"
#include "host/session/game_session.hpp"
#include "host/headless/headless_runner.hpp"

namespace qf {

struct ScreenshotOptions {
    std::filesystem::path file;                    ///< the PNG to write
    int frames = 1;                                ///< frames drawn after the scenario (>= 1)
    std::optional<std::filesystem::path> scenario; ///< run first; none: the game from scene 0
    int width = 1280;                              ///< pixels
    int height = 720;
    std::optional<std::filesystem::path> dataDir;  ///< none: a fresh one, removed after
    std::filesystem::path contentDir;
    std::filesystem::path fontDir;
    double frameTime = kDefaultFrameTime;          ///< real seconds per frame of the virtual clock
    AppConfig app;
    /// Called after the capture while the game is still open (tests read the layout).
    std::function<void(GameSession&, const UiLayout&)> inspect;
};

/// An RGBA image, rows from the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// The pixel at column x, row y from the top.
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

/// Runs the game as the options say and captures the last frame; nullopt with `error` set
/// when the scenario failed or nothing could be drawn. The transcript goes to `out`.
std::optional<Screenshot> captureScreenshot(const ScreenshotOptions& options, std::ostream& out, std::string& error);

/// Writes the image as a PNG; false with `error` set when the file cannot be written.
bool writePng(const Screenshot& image, const std::filesystem::path& file, std::string& error);

/// The command: capture, write, and say where. 0 written, 1 failed, 2 bad usage.
int runScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qf

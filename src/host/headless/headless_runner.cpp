// The headless host's main loop.
#include "host/headless/headless_runner.hpp"

#include <cmath>

#include <fmt/format.h>

#include "host/headless/autoplay_runner.hpp"
#include "host/headless/start_scene.hpp"

namespace qf {

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // Written as !(x > 0) so that NaN, which fails every ordering comparison, is refused along
    // with zero and negative values; isfinite then stops infinity.
    if (!(options.frameTime > 0.0) || !std::isfinite(options.frameTime)) {
        err << "strike: --dt must be a positive number of seconds\n";
        return 2;
    }
    if (options.autoplayLevels && *options.autoplayLevels < 1) {
        err << "strike: --levels must be at least 1\n";
        return 2;
    }
    if (options.autoplay) return runAutoplay(options, out, err);
    std::string error;
    auto session = GameSession::open(options.session, transcriptTo(out), error);
    if (session == nullptr) {
        err << "strike: " << error << '\n';
        return 1;
    }
    // Seeded before the start scene loads, so random draws made while loading already follow the
    // given seed.
    if (options.seed) session->runtime().setRandomSeed(*options.seed);
    if (!loadStartScene(*session, options.startScene, error)) {
        err << "strike: " << error << '\n';
        return 1;
    }
    long long frame = 0;
    // Both tests come before the frame: a limit of 0, or a quit requested during loading, runs no
    // frame and still returns 0.
    while (!session->app().quitRequested() && (!options.frames || frame < *options.frames)) {
        session->runFrame(options.frameTime);
        ++frame;
    }
    // Multiplied, not summed, so rounding does not build up: 90 frames of 1/30 s print as 3.000 s.
    const double seconds = static_cast<double>(frame) * options.frameTime;
    out << fmt::format("ran {} frames, {:.3f} s of real time\n", frame, seconds);
    return 0;
}

}  // namespace qf

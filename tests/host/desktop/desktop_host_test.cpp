// The window loop end to end, in an offscreen window: the game starts, frames run with the
// view, input and sound in the loop, and the way out commits and frees the data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/strike_types.hpp"
#include "engine/scratch_dir.hpp"
#include "host/desktop/desktop_host.hpp"

namespace qf {
namespace {

DesktopOptions offscreenOptions(const std::filesystem::path& dataDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed; the mixer still runs
    registerStrikeTypes();
    DesktopOptions options;
    options.session.dataDir = dataDir;
    options.session.contentDir = QF_CONTENT_DIR;
    options.session.reachability = Reachability::NotReachable;
    options.window.width = 320;
    options.window.height = 180;
    options.seed = 1;
    options.soundsDir = QF_DEFAULT_SOUNDS_DIR;
    options.fontDir = QF_DEFAULT_FONT_DIR;
    options.frames = 5;
    return options;
}

TEST(DesktopHost, PlaysItsFramesThenCommitsAndFreesTheDataDirectory) {
    test::ScratchDir dir;
    const DesktopOptions options = offscreenOptions(dir.path());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runDesktop(options, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("scene 0 Boot"), std::string::npos) << out.str();

    // A game left holding the directory's lock would refuse this second one.
    std::string error;
    auto next = GameSession::open(options.session, [](const std::string&) {}, error);
    EXPECT_NE(next, nullptr) << error;
}

TEST(DesktopHost, TheBotsRunIsShownInTheWindow) {
    test::ScratchDir dir;
    const DesktopOptions options = offscreenOptions(dir.path());
    HeadlessOptions headless;
    headless.session = options.session;
    headless.frames = 5;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runDesktopAutoplay(options, headless, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("ran 5 frames"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qf

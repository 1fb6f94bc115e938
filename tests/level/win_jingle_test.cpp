// The level scene's win jingle: in both flows a won level plays the "win" clip once, as the
// win panel comes up, and not before.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/strike_types.hpp"
#include "host/headless/scenario_command.hpp"
#include "platform/audio.hpp"
#include "platform/object.hpp"

namespace qf {
namespace {

// What the jingle's source at `path` is doing at the end of the run, or what is wrong with it.
std::string jingleState(GameSession& game, const std::string& path, bool expectPlaying) {
    const GameObject* object = game.runtime().find(path);
    const AudioSource* source = object != nullptr ? object->getComponent<AudioSource>() : nullptr;
    if (source == nullptr) return path + ": no sound source";
    if (source->clip != "win") return path + ": plays \"" + source->clip + "\", not the win clip";
    if (source->loop) return path + ": the jingle loops";
    if (source->isPlaying() != expectPlaying) {
        return path + (expectPlaying ? ": the jingle is not playing" : ": the jingle plays before the win");
    }
    return {};
}

TEST(WinJingle, AWonLevelPlaysTheWinClipOnceAsTheWinPanelComesUp) {
    registerStrikeTypes();
    const struct {
        const char* flow;
        const char* script;
        const char* jingle;
        bool won;
    } cases[] = {
        {"chapter, in play", "store set LevelCount int 3\nload 2\nwait 2\n", "/Canvas/WinPanel/Jingle", false},
        {"chapter, won", "store set LevelCount int 3\nload 2\nwait 2\nkill-enemies 5\n"
                         "until shown GameplayControl.winPanel within 6\n",
         "/Canvas/WinPanel/Jingle", true},
        {"mission, in play", "store set MissionMode int 1\nstore set LevelCount int 1\nload 2\nframes 2\n",
         "/Mission/WinSound", false},
        {"mission, won", "store set MissionMode int 1\nstore set LevelCount int 1\nload 2\nframes 2\n"
                         "call GameController.TapClick\nkill-enemies 1\nwait 2.1\nkill-enemies 1\n"
                         "until shown GameController.winPanel within 6\n",
         "/Mission/WinSound", true},
    };
    for (const auto& c : cases) {
        ScenarioOptions options;
        options.contentDir = QF_CONTENT_DIR;
        options.finish = [&](GameSession& game) { return jingleState(game, c.jingle, c.won); };
        std::ostringstream out, err;
        EXPECT_EQ(runScenarioText(c.flow, c.script, options, out, err), 0) << c.flow << "\n" << out.str() << err.str();
    }
}

}  // namespace
}  // namespace qf

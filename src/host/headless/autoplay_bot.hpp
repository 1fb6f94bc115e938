#pragma once
// The autoplay bot: plays the chapter campaign, or the mission campaign, the way a player
// would. On the boot screen it collects the gift; in the menu it presses play (or missions),
// pages to the highest unlocked level and presses its button (a mission then starts from its
// briefing); in a level it fights through the touch input (a mission with the HUD's fire
// button, grenades and health kits, after tapping to start) until the win panel (next) or
// the lose panel (restart: a lost level is played again). Menus are driven only by clicking
// shown buttons; it reads the world and the stored keys but never writes them.
#include <functional>
#include <string>
#include <vector>

#include "host/headless/autoplay_fight.hpp"

namespace qf {

class GameSession;
class GameplayControl;
class LevelController;

/// One pick on the level selection.
struct LevelPick {
    int level = 0;     ///< the level whose button was pressed
    int openedOn = 0;  ///< the page (1..3) the selection showed when it appeared
    int pickedOn = 0;  ///< the page shown when the button was pressed
};

/// What the bot has done so far.
struct AutoplayTally {
    int won = 0;
    int lost = 0;
    std::vector<int> wonLevels;    ///< every level won, in order
    std::vector<LevelPick> picks;  ///< in order
    std::vector<int> stars;        ///< missions: stars of each level won, in order (1..3)
};

/// What the progress line shows.
struct AutoplayStatus {
    int level = 0;     ///< level being played, 0 outside a level
    int kills = 0;
    int total = 0;
    float health = 0.0f;
    int gold = 0;
};

class AutoplayBot {
public:
    /// Each thing a watcher would note: "level 3 started", "level 3 won ..." and the like.
    using EventSink = std::function<void(const std::string& line)>;
    /// Simulated seconds without a kill, a press or a scene change after which the bot gives up.
    static constexpr double kStallSeconds = 600.0;

    /// `levels`: the wins after which the run ends (0: end once level 30 is won).
    /// `missions`: the mission campaign instead of the chapters.
    AutoplayBot(GameSession& session, int levels, EventSink events, bool missions = false);

    /// Looks at the world between two frames: presses one button or sets the next frame's input.
    void beforeFrame();
    /// True once the run is over: the goal reached (the store committed and quit asked), or given up.
    bool finished() const { return finished_; }
    /// Why the bot gave up, empty when it did not.
    const std::string& failure() const { return failure_; }
    const AutoplayTally& tally() const { return tally_; }
    AutoplayStatus status() const;

private:
    void onBoot();
    void onMenu();
    void onLevelSelection();
    void onLevel();
    void onLevelEnd(bool won);
    // autoplay_missions.cpp: the mission flow.
    bool onBriefing();
    void onMission();
    void useMissionHud(const FightView& view);
    void reportWin(const std::string& figures);
    bool press(const char* component, const std::string& operation);
    void finish();
    void giveUp(const std::string& why);
    void noteProgress();
    double now() const;

    GameSession& session_;
    int levels_;
    bool missions_ = false;
    EventSink events_;
    AutoplayFighter fighter_;
    AutoplayTally tally_;
    int visit_ = -1;            // scene loads seen when the current scene's state was reset
    bool acted_ = false;        // this scene visit's last step is done: wait for the next scene
    int openedOn_ = 0;          // page shown when the level selection appeared in this visit
    int level_ = 0;             // level being played, 0 outside a level
    bool started_ = false;      // "started" reported for this level run
    float health_ = 0.0f;
    int kills_ = 0;
    double lastProgress_ = 0.0; // simulated time of the last kill, press or scene change
    long long waitUntilFrame_ = 0;
    Ref<LevelController> levelController_;  // this scene visit's, found once
    Ref<GameplayControl> gameplayControl_;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace qf

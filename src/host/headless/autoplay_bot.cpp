// The autoplay bot's walk through the scenes: boot, menu and level selection, level.
#include "host/headless/autoplay_bot.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "host/headless/autoplay_buttons.hpp"
#include "host/session/game_session.hpp"
#include "level/gameplay_control.hpp"
#include "menu/level_controller.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// With a press on frame 100, beforeFrame takes no further scene step until frame 106; the stall
// check still runs in between.
constexpr long long kPressPauseFrames = 6;  // a player's pause between two presses
constexpr int kLevelsPerPage = 10;

// The walk visits the remaining objects after a match, so the null test is what makes the first
// match win and not the last.
template <class T>
T* firstComponent(const Runtime& runtime) {
    T* found = nullptr;
    runtime.forEachObject([&](GameObject& object) {
        if (found == nullptr) found = object.getComponent<T>();
    });
    return found;
}

/// The scene's first T, found once per scene visit: a walk of every object each frame was
/// most of the campaign's time. Looked for again while there is none or it is gone.
template <class T>
T* sceneComponent(const Runtime& runtime, Ref<T>& kept) {
    if (T* alive = kept.get()) return alive;
    T* found = firstComponent<T>(runtime);
    kept = Ref<T>(found);
    return found;
}

// An unset reference, or one whose object is gone, counts as not shown, so callers need no null
// check of their own.
bool isShown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o != nullptr && o->shown();
}

/// The page the level selection shows (1..3), 0 when none is shown.
int shownPage(const LevelController& levels) {
    if (isShown(levels.chapter1)) return 1;
    if (isShown(levels.chapter2)) return 2;
    if (isShown(levels.chapter3)) return 3;
    return 0;
}

// Levels count from 1, hence the shift before dividing: level 10 gives 9 / 10 + 1 = page 1, level
// 11 gives page 2 and level 30 gives page 3.
int pageOf(int level) { return (level - 1) / kLevelsPerPage + 1; }

/// The highest level the level selection would start.
int highestUnlocked(const SettingsStore& store) {
    // Starting at 1 gives the bot a level to try even when the store unlocks none. The loop does
    // not stop at a locked level, so with 1, 2 and 4 unlocked the result is 4.
    int highest = 1;
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        if (levelUnlocked(store, n)) highest = n;
    }
    return highest;
}

}  // namespace

// A negative `levels` becomes 0, which means no win target: the run then ends with the last level.
AutoplayBot::AutoplayBot(GameSession& session, int levels, EventSink events, bool missions)
    : session_(session), levels_(std::max(levels, 0)), missions_(missions), events_(std::move(events)) {
    fighter_.setFireByInput(!missions);  // a mission fires with the HUD's button
}

double AutoplayBot::now() const { return session_.runtime().time().realtimeSinceStartup; }

// Outside a level the kills, total and health stay 0. In a level the health is the last one
// onLevel read from the fighter, not a fresh reading.
AutoplayStatus AutoplayBot::status() const {
    const SettingsStore& store = session_.store();
    AutoplayStatus s;
    s.level = level_;
    s.gold = store.getInt(keys::kGold);
    if (level_ != 0) {
        s.kills = store.getInt(keys::kEnemyKilled);
        s.total = std::max(store.getInt(keys::kTotalEnemies), 0);
        s.health = health_;
    }
    return s;
}

void AutoplayBot::beforeFrame() {
    if (finished_) return;
    Runtime& runtime = session_.runtime();
    // Comparing the count of loads, not the scene index, makes a restart of the same scene a new
    // visit too. Without that, acted_ would stay true and the bot would stand idle in the reloaded
    // level.
    if (session_.sceneLoads() != visit_) {  // a new scene: start its steps afresh
        visit_ = session_.sceneLoads();
        acted_ = false;
        openedOn_ = 0;
        level_ = 0;
        started_ = false;
        lastProgress_ = now();
        fighter_.release(session_.input());
        levelController_ = nullptr;
        gameplayControl_ = nullptr;
    }
    // This comes before the pause test so that a stall is noticed during a pause as well. It may
    // give up, which is why finished_ is tested again right after.
    noteProgress();
    if (finished_ || runtime.time().frameCount < waitUntilFrame_) return;
    switch (runtime.sceneIndex()) {
        case scenes::kBoot: onBoot(); break;
        case scenes::kMenu: onMenu(); break;
        case scenes::kLevel: missions_ ? onMission() : onLevel(); break;
        default: break;
    }
}

// Only a press that worked starts the pause and resets the stall clock. A button that never
// appears therefore lets the clock run until noteProgress gives up.
bool AutoplayBot::press(const char* component, const std::string& operation) {
    if (!pressButtonFor(session_.runtime(), component, operation)) return false;
    waitUntilFrame_ = session_.runtime().time().frameCount + kPressPauseFrames;
    lastProgress_ = now();
    return true;
}

void AutoplayBot::onBoot() {
    // A first install offers the gift; a later start goes on to the menu by itself.
    if (!acted_ && press("GameStart", "OnCollectOneTime")) acted_ = true;
}

void AutoplayBot::onMenu() {
    if (acted_) return;  // a level was picked: the loading screen takes over
    const LevelController* levels = sceneComponent(session_.runtime(), levelController_);
    if (levels != nullptr && isShown(levels->levelMain)) {
        onLevelSelection();
        return;
    }
    // The briefing is tried before the main menu's button; once it reports true, this frame's step
    // is done.
    if (missions_ && onBriefing()) return;
    press("MainMenuUI", missions_ ? "OnMissions" : "OnPlay");
}

void AutoplayBot::onLevelSelection() {
    // The dereference relies on onMenu, which has just found this component and checked it for
    // null.
    const LevelController& levels = *sceneComponent(session_.runtime(), levelController_);
    const int page = shownPage(levels);
    // Zero means not noted yet, so the first page seen is kept while the bot turns pages, and the
    // pick can report both.
    if (openedOn_ == 0) openedOn_ = page;
    const int level = highestUnlocked(session_.store());
    // One page is turned per step. For level 14, on page 2, page 1 leads to OnRight and page 3 to
    // OnLeft. With no page shown (0) neither branch applies, and the level's button is tried
    // directly.
    if (page != 0 && page < pageOf(level)) {
        press("LevelController", "OnRight");
    } else if (page > pageOf(level)) {
        press("LevelController", "OnLeft");
    } else if (press("LevelController", fmt::format("OnLevel{}", level))) {
        acted_ = !missions_;  // a mission goes on to its briefing
        tally_.picks.push_back({level, openedOn_, page});
        events_(fmt::format("autoplay picked level {} on page {} (the selection opened on page {})", level, page,
                            openedOn_));
    }
}

void AutoplayBot::onLevel() {
    if (acted_) return;  // next or restart pressed: the way back to the menu runs
    const GameplayControl* control = sceneComponent(session_.runtime(), gameplayControl_);
    if (control == nullptr) return;
    // The end panels are checked before allowUpdate, so a finished level is handled even when it
    // no longer updates.
    if (isShown(control->winPanel) || isShown(control->losePanel)) {
        onLevelEnd(isShown(control->winPanel));
        return;
    }
    if (!control->allowUpdate) return;  // the level is not ready yet
    if (!started_) {
        started_ = true;
        fighter_.newLevel();
        // This must be set before status() is called below, which fills in the enemy total only
        // while level_ is not 0. It also turns on the kill count in noteProgress.
        level_ = control->levelNumber;
        kills_ = 0;
        const AutoplayStatus s = status();
        events_(fmt::format("autoplay level {} started: {} enemies, gold {}", level_, s.total, s.gold));
    }
    const FightView view = fighter_.steer(session_.runtime(), session_.input());
    // Without a living player or live enemies the view holds no health, so the last reading is
    // kept for the report.
    if (view.player) health_ = view.health;
}

// The chapter and the mission controllers name their panels' buttons differently.
void AutoplayBot::onLevelEnd(bool won) {
    const char* controller = missions_ ? "GameController" : "GameplayControl";
    const char* noun = missions_ ? "mission" : "level";
    // Lets go of fire and walking, which would otherwise stay held behind the panel.
    fighter_.release(session_.input());
    const AutoplayStatus s = status();
    const std::string figures = fmt::format("kills {}/{}, health {:.0f}, gold {}", s.kills, s.total, s.health, s.gold);
    if (!won) {
        ++tally_.lost;
        events_(fmt::format("autoplay {} {} lost at {:.2f} s: {}", noun, level_, now(), figures));
        if (press(controller, missions_ ? "OnPauseRestart" : "OnRestart")) acted_ = true;
        return;
    }
    reportWin(figures);
    // reportWin has already counted this win, so with a target of 3 the third win ends the run.
    // Winning the last level ends it whatever the target.
    if ((levels_ > 0 && tally_.won >= levels_) || level_ == keys::kLevelTotal) {
        finish();
    } else if (!press(controller, "OnWinNext")) {
        giveUp(fmt::format("{} {}: the win panel shows no button for OnWinNext", noun, level_));
    }
}

void AutoplayBot::reportWin(const std::string& figures) {
    ++tally_.won;
    tally_.wonLevels.push_back(level_);
    std::string stars;
    if (missions_) {
        const SettingsStore& store = session_.store();
        // The win itself earns one star and each of the two keys adds one when it holds exactly 1,
        // so the result is 1 to 3.
        const int earned = 1 + (store.getInt(keys::kStar2) == 1 ? 1 : 0) + (store.getInt(keys::kStar3) == 1 ? 1 : 0);
        tally_.stars.push_back(earned);
        stars = fmt::format(", stars {}", earned);
    }
    events_(fmt::format("autoplay level {} won at {:.2f} s: {}{}", level_, now(), figures, stars));
    acted_ = true;
}

void AutoplayBot::noteProgress() {
    if (level_ != 0) {
        const int kills = session_.store().getInt(keys::kEnemyKilled);
        if (kills != kills_) {
            kills_ = kills;
            lastProgress_ = now();
        }
    }
    // With the last progress at 100 s, the bot still waits at 700 s and gives up on the first
    // frame after that.
    if (now() - lastProgress_ <= kStallSeconds) return;
    std::string where = fmt::format("scene {}", session_.runtime().sceneName());
    if (level_ != 0) {
        where = fmt::format("level {} ({} of {} enemies killed; left: {})", level_, kills_, status().total,
                            AutoplayFighter::describeLiveEnemies(session_.runtime()));
    }
    giveUp(fmt::format("no progress for {:.0f} s in {} at time scale {}", kStallSeconds, where,
                       session_.runtime().time().timeScale));
}

// The store is committed before the quit is requested, and finished_ turns later beforeFrame calls
// into no-ops.
void AutoplayBot::finish() {
    finished_ = true;
    fighter_.release(session_.input());
    session_.store().commit();
    session_.runtime().app().quit();
}

// Unlike finish, this neither commits the store nor asks the app to quit; the owner learns of it
// through finished() and failure().
void AutoplayBot::giveUp(const std::string& why) {
    failure_ = why;
    finished_ = true;
    fighter_.release(session_.input());
    events_("autoplay gave up: " + why);
}

}  // namespace qf

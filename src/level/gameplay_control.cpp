/*
 * Runs one level by polling: start() resets the counters in the settings store, and update() reads
 * them back each frame and turns a change into a new phase. enterPhase does the work of a phase,
 * often by starting a routine that waits and then shows a panel, enters the next phase or loads
 * the menu. Kills and the player's death arrive through the store, and the enemy total goes out
 * through it. Set-up is spread over two frames, so flags keep the win check shut until the level
 * is ready and stop an outcome from being handled again on the next frame.
 */
#include "level/gameplay_control.hpp"

#include <fmt/format.h>

#include "menu/quillfen_ad.hpp"
#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kTargetFrameRate = 30;
constexpr double kCameraDelay = 2.0;    // scaled seconds before the main camera is looked up
constexpr double kLoseDelay = 5.0;      // scaled seconds from the death to the lose panel
constexpr double kLeaveDelay = 3.0;     // real seconds the loading panel shows before the menu

}  // namespace

// The total is a formula, not a count of the scene, and the win check wants exact equality, so it
// has to match the enemies under the level's levelSpawn entry. Levels 1 and 2 are special cases
// because n + 2 would give 3 and 4 instead of 1 and 3; level 30 gives 32.
std::optional<int> levelEnemyTotal(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    if (levelNumber == 1) return 1;
    if (levelNumber == 2) return 3;
    return levelNumber + 2;
}

// This is the page of the level itself, while the chapter in levelReward is the page of the level
// a win unlocks. Level 20 therefore restarts on page 2, but winning it writes 3.
std::optional<int> restartChapterPage(int levelNumber) {
    if (levelNumber >= 11 && levelNumber <= 20) return 2;
    if (levelNumber >= 21 && levelNumber <= 30) return 3;
    return std::nullopt;
}

void GameplayControl::start() {
    if (QuillfenAd* ads = QuillfenAd::Instance.get()) ads->HideLargeAdnetBanner();
    // Vertical sync is turned off so that the target rate set next decides the frame pace.
    world().app().setVSyncCount(0);
    world().app().setTargetFrameRate(kTargetFrameRate);
    OnStartClick();
    world().setTimeScale(1.0f);

    SettingsStore& store = world().store();
    levelNumber = store.getInt(keys::kLevelCount);
    // Left-over counters from the previous run would otherwise be read by the first update(), and
    // a stored death would lose the new level at once.
    store.setInt(keys::kEnemyKilled, 0);
    store.setInt(keys::kPlayerKill, 0);
    // Stands for "not published yet" until setUpLevel writes the real total; a kill count that
    // starts at 0 cannot equal it.
    store.setInt(keys::kTotalEnemies, -1);
    AdjustSound();
    // Without notifying: showing the stored value must not write it back.
    if (mouseSlider) mouseSlider->setValueWithoutNotify(store.getFloat(keys::kMouseSensitivity));
    world().analytics().customEvent("gameStartv2", {{"level", store.getInt(keys::kLevelCount)}});
    warnUnsetReferences(*this, {"mainCamera"});  // found at run time, not wired
    if (!keys::isLevelNumber(levelNumber)) {
        log::warning("GameplayControl: \"LevelCount\" is {}, not a level 1..30; no level content is shown",
                     levelNumber);
    }
}

void GameplayControl::update() {
    if (onceTimeStart) setUpLevel();
    // waitLevelStart enters Ready at the end of the set-up frame, so this fires in the update
    // after it.
    if (phase_ == LevelPhase::Ready) enterPhase(LevelPhase::Playing);

    SettingsStore& store = world().store();
    playerKill = store.getInt(keys::kPlayerKill);
    if (playerKill == 1 && failOnce) enterPhase(LevelPhase::Lost);

    enemiesKilled = store.getInt(keys::kEnemyKilled);
    if (numberEnemies) numberEnemies->text = fmt::format("{} / {}", enemiesKilled, totalEnemies);

    // Both counts start at 0, so without the flags the level would be won on its first frame. On
    // level 5 the total is 7, and the win comes in the frame that reads the seventh kill.
    if (enemiesKilled == totalEnemies && winOnce && allowUpdate) enterPhase(LevelPhase::Won);
}

// The switch follows the phase asked for, while phase_ takes whatever phaseAfter returns for the
// pair.
void GameplayControl::enterPhase(LevelPhase next) {
    phase_ = phaseAfter(phase_, next);
    switch (next) {
        case LevelPhase::Loading:
            startRoutine(waitCamera());
            // freezeBehind leaves the time scale at 0 and loadingWait does not put it back; at 0
            // the scaled wait of waitCamera would never end.
            world().setTimeScale(1.0f);
            // Only marks the set-up as due, because start() gets here before it has read
            // levelNumber.
            onceTimeStart = true;
            break;
        case LevelPhase::Ready: enterReady(); break;
        case LevelPhase::Playing: break;  // the checks of update() take it from here
        case LevelPhase::Won: enterWon(); break;
        case LevelPhase::Lost:
            // The store keeps reading 1 after the death, so without this each later update would
            // start another waitFail.
            failOnce = false;
            setShown(minimap, false);
            startRoutine(waitFail());
            break;
        case LevelPhase::Leaving: startRoutine(loadingWait()); break;
    }
}

void GameplayControl::setUpLevel() {
    // Cleared before the level check, so that an invalid number is tried once and not every frame.
    onceTimeStart = false;
    auto total = levelEnemyTotal(levelNumber);
    if (!total) return;  // no level: the run never becomes ready
    world().store().setInt(keys::kTotalEnemies, *total);
    if (GameObject* root = levelEntry(playerMain, "playerMain")) root->show();
    startRoutine(waitLevelStart());
}

void GameplayControl::enterReady() {
    if (keys::isLevelNumber(levelNumber)) {
        if (GameObject* enemies = levelEntry(levelSpawn, "levelSpawn")) enemies->show();
        // Read back from the store instead of computed again, so the total other code sees is the
        // one the win check uses.
        totalEnemies = world().store().getInt(keys::kTotalEnemies);
    }
    winOnce = true;
    allowUpdate = true;
    setShown(minimap, true);
}

void GameplayControl::enterWon() {
    SettingsStore& store = world().store();
    // Sent before the reset below. waitFail adds 1 to the death count for each loss, so a win
    // after two losses reports 2 and the count starts again from 0.
    world().analytics().customEvent(
        "gameWinv2", {{"level", store.getInt(keys::kLevelCount)}, {"death", store.getInt(keys::kDeath)}});
    store.setInt(keys::kDeath, 0);
    winOnce = false;
    setShown(minimap, false);
    setShown(playerControls, false);
    startRoutine(RateChance());
}

void GameplayControl::onApplicationFocus(bool focused) {
    if (focused) return;  // the player resumes with the pause panel's button
    // The win and lose panels appear only after their delays, so losing the focus during those
    // seconds still pauses.
    if (isShown(loadingPanel) || isShown(winPanel) || isShown(losePanel)) return;
    OnPauseOut();
}

void GameplayControl::OnStartClick() { enterPhase(LevelPhase::Loading); }

void GameplayControl::OnPause() { pause(); }

void GameplayControl::OnPauseOut() { pause(); }

void GameplayControl::pause() {
    FarClipView covered = view();
    pauseScreen().pause(world(), covered);
    world().audio().setVolume(0.0f);  // silent while paused; OnResume restores "Sound"
}

// No volume is remembered from before the pause: AdjustSound works it out from the stored setting,
// so sound the player had turned off stays off.
void GameplayControl::OnResume() {
    FarClipView uncovered = view();
    pauseScreen().resume(world(), uncovered);
    AdjustSound();
}

// Time scale 0 also halts routines that wait in scaled seconds, so whatever a button on the panel
// starts has to wait in real time, as loadingWait does.
void GameplayControl::freezeBehind(const Ref<GameObject>& panel) {
    setShown(panel, true);
    view().cover();
    world().audio().setVolume(0.0f);
    world().setTimeScale(0.0f);
}

void GameplayControl::OnMainMenu() { enterPhase(LevelPhase::Leaving); }

// A restart goes through the menu scene, with "LevelCount" left as it is. Level 14 stores page 2
// on the way; level 5 leaves the stored page alone.
void GameplayControl::OnRestart() {
    if (auto page = restartChapterPage(levelNumber)) world().store().setInt(keys::kChapter, *page);
    world().store().setInt(keys::kInGame, 1);
    enterPhase(LevelPhase::Leaving);
}

// No page is chosen here, because payReward has already stored one if the level's reward row names
// it.
void GameplayControl::OnWinNext() {
    world().store().setInt(keys::kInGame, 1);
    world().app().collectGarbage();
    enterPhase(LevelPhase::Leaving);
}

// The toggles' names say which icon the button sits on: MusicOn is pressed while the music
// plays, and turns it off.
void GameplayControl::MusicOn() { soundToggles().setMusic(world(), 0); }
void GameplayControl::MusicOff() { soundToggles().setMusic(world(), 1); }
void GameplayControl::SoundOn() { soundToggles().setSound(world(), 0); }
void GameplayControl::SoundOff() { soundToggles().setSound(world(), 1); }

void GameplayControl::OnMouseSensitivity() {
    if (!mouseSlider) return;
    world().store().setFloat(keys::kMouseSensitivity, mouseSlider->value);
}

void GameplayControl::AdjustSound() { soundToggles().apply(world()); }

Routine GameplayControl::waitCamera() {
    co_await waitSeconds(kCameraDelay);
    GameObject* tagged = world().findWithTag("MainCamera");
    // A tagged object without a Camera ends up as the same empty reference as no tagged object at
    // all.
    mainCamera = Ref<Camera>(tagged != nullptr ? tagged->getComponent<Camera>() : nullptr);
    if (!mainCamera) log::warning("GameplayControl: no camera tagged \"MainCamera\"; far clipping stays as it is");
}

Routine GameplayControl::waitLevelStart() {
    co_await endOfFrame();  // the level root shown this frame has been set up by now
    enterPhase(LevelPhase::Ready);
}

Routine GameplayControl::waitFail() {
    // Scaled time, so a time scale of 0 holds the lose panel back. The loss is counted only after
    // this wait.
    co_await waitSeconds(kLoseDelay);
    SettingsStore& store = world().store();
    currency::add(store, keys::kDeath, 1);
    freezeBehind(losePanel);
}

Routine GameplayControl::loadingWait() {
    // Sets the volume directly and leaves the stored setting untouched, so the next start() can
    // bring it back through AdjustSound.
    world().audio().setVolume(0.0f);
    setShown(bgMusic, false);
    setShown(loadingPanel, true);
    co_await waitRealSeconds(kLeaveDelay);  // real time: the panels freeze scaled time
    world().loadScene(scenes::kMenu);
}

GameObject* GameplayControl::levelEntry(const std::vector<Ref<GameObject>>& list, const char* field) const {
    // Level 0 would give -1, which the cast turns into the largest index, so the single comparison
    // below rejects numbers that are too low as well as too high.
    const auto index = static_cast<std::size_t>(levelNumber - 1);
    GameObject* entry = index < list.size() ? list[index].get() : nullptr;
    if (entry == nullptr) {
        log::error("GameplayControl at {}: {} has no entry for level {}", gameObject().path(), field, levelNumber);
    }
    return entry;
}

void GameplayControl::reflect(TypeBuilder<GameplayControl>& t) {
    using G = GameplayControl;
    // Both lists are indexed by levelNumber - 1, hence a minimum of one entry per level.
    t.field("playerMain", &G::playerMain).minCount(keys::kLevelTotal);
    t.field("levelSpawn", &G::levelSpawn).minCount(keys::kLevelTotal);
    t.field("bgMusic", &G::bgMusic).field("playerControls", &G::playerControls);
    t.field("winPanel", &G::winPanel).field("losePanel", &G::losePanel);
    t.field("pausePanel", &G::pausePanel).field("loadingPanel", &G::loadingPanel);
    t.field("rateUs", &G::rateUs).field("star1", &G::star1).field("star2", &G::star2);
    t.field("star3", &G::star3).field("star4", &G::star4).field("star5", &G::star5);
    t.field("thanks", &G::thanks).field("scoreText", &G::scoreText);
    t.field("soundOn", &G::soundOn).field("soundOff", &G::soundOff);
    t.field("musicOn", &G::musicOn).field("musicOff", &G::musicOff);
    t.field("minimap", &G::minimap).field("mouseSlider", &G::mouseSlider);
    t.field("numberEnemies", &G::numberEnemies);

    t.field("levelNumber", &G::levelNumber).field("onceTimeStart", &G::onceTimeStart);
    t.field("failOnce", &G::failOnce).field("winOnce", &G::winOnce).field("allowUpdate", &G::allowUpdate);
    t.field("totalEnemies", &G::totalEnemies).field("enemiesKilled", &G::enemiesKilled);
    t.field("playerKill", &G::playerKill).field("mainCamera", &G::mainCamera);
    t.field("goldAssign", &G::goldAssign);

    t.op("OnStartClick", &G::OnStartClick).op("OnPause", &G::OnPause).op("OnPauseOut", &G::OnPauseOut);
    t.op("OnResume", &G::OnResume).op("OnMainMenu", &G::OnMainMenu).op("OnRestart", &G::OnRestart);
    t.op("OnWinNext", &G::OnWinNext).op("MusicOn", &G::MusicOn).op("MusicOff", &G::MusicOff);
    t.op("SoundOn", &G::SoundOn).op("SoundOff", &G::SoundOff);
    t.op("OnMouseSensitivity", &G::OnMouseSensitivity).op("AdjustSound", &G::AdjustSound);
    t.op("OnStar1", &G::OnStar1).op("OnStar2", &G::OnStar2).op("OnStar3", &G::OnStar3);
    t.op("OnStar4", &G::OnStar4).op("OnStar5", &G::OnStar5).op("OnRate", &G::OnRate);
    t.op("OnMoreGames", &G::OnMoreGames).op("Later", &G::Later);

    t.routine("waitCamera", &G::waitCamera).routine("waitLevelStart", &G::waitLevelStart);
    t.routine("waitFail", &G::waitFail).routine("loadingWait", &G::loadingWait);
    t.routine("RateChance", &G::RateChance);
}

}  // namespace qf

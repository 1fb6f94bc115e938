/*
 * Runs one mission level from its start to the scene change, sharing its counters through the
 * settings store. start() resets the counters of the run, places the player and queues routines
 * that show the spawners and the tap overlay a frame later. update() reads the counters back,
 * tests for the win and lets the player act on flags that buttons such as OnReload() have raised.
 * Stage changes go through enterPhase(), which starts the win, lose and leaving sequences. The win
 * clears `once`, and a lose panel still waiting checks it before it appears.
 */
#include "level/game_controller.hpp"

#include <fmt/format.h>

#include "level/camera_selection.hpp"
#include "level/mission_tables.hpp"
#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/kit_events.hpp"
#include "platform/settings_store.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kBurstOn = 1;  // a rifle's burst key holding exactly 1

/// The burst key of rifle p (1..5), or nothing for a sniper rifle or an empty slot.
std::optional<std::string> burstKey(int weaponNumber) {
    if (weaponNumber < 1 || weaponNumber > 5) return std::nullopt;
    return keys::statKey(weaponNumber, keys::WeaponStat::BurstFire);
}

void showText(const Ref<Text>& label, int value) {
    if (Text* text = label.get()) text->text = std::to_string(value);
}

}  // namespace

void GameController::start() {
    enterPhase(LevelPhase::Loading);
    listenToTheKit();
    SettingsStore& store = world().store();
    // The interface camera starts under its own tag, leaving "MainCamera" to the view of play
    // until a panel takes it over.
    if (GameObject* ui = UICamera.get()) ui->setTag(camera_tags::kInterface);
    // Read before placeLevel() and writeObjectives(), which both work from levelNumber.
    levelNumber = store.getInt(keys::kLevelCount);
    placeLevel();
    // Tested only at the start: when the last grenade is thrown later, the button stays and
    // spend() refuses further presses.
    if (store.getInt(keys::kGernade) == 0) {
        setShown(gernadeButton, false);
        setShown(gernadeCount, false);
    }
    world().setTimeScale(1.0f);
    chooseFireMode();
    // Must come before the first update(), which copies the slider into the store every frame;
    // otherwise the slider's scene value would replace the stored sensitivity.
    if (Slider* slider = mouseSlider.get()) slider->setValueWithoutNotify(store.getFloat(keys::kMouseS));
    // Results of an earlier run are cleared here, since the store outlives the scene and old head
    // shots would count towards this run.
    store.setInt(keys::kStar2, 0);
    store.setInt(keys::kStar3, 0);
    store.setInt(keys::kHeadShots, 0);
    health1 = true;
    gernade1 = true;
    once = true;
    world().audio().reset(SpeakerMode::Surround);
    store.setInt(keys::kEnemyKilled, 0);
    // Read after placeLevel() has written the total of this level; read earlier, it would be the
    // total of the level played before.
    totalEnemies = store.getInt(keys::kTotalEnemies);
    showText(healthCount, store.getInt(keys::kHealth));
    writeObjectives();
    startRoutine(tapper());
}

// Levels 1..30: the spawner due next frame, the arena, the player, the enemy total.
void GameController::placeLevel() {
    // The table lookup doubles as the range check. Without a total nothing below runs: no spawner,
    // no arena, no player, and the stored enemy total keeps its earlier value.
    const auto total = mission::enemyTotal(levelNumber);
    if (!total) {
        log::warning("GameController: \"LevelCount\" is {}, not a level 1..30; no player is placed", levelNumber);
        return;
    }
    startRoutine(Waiter());
    // Level 7 uses entry 6 of both lists. A missing arena entry is skipped quietly, while a
    // missing spawn point reaches placePlayer() as null and is logged there as an error.
    const auto index = static_cast<std::size_t>(levelNumber - 1);
    if (index < arenas.size()) setShown(arenas[index], true);
    placePlayer(index < Players.size() ? Players[index].get() : nullptr);
    world().store().setInt(keys::kTotalEnemies, *total);
}

void GameController::writeObjectives() {
    const auto lines = mission::objectives(levelNumber);
    if (!lines) return;
    // The first objective is the same for every level; the other two come from the level's table
    // row. Outside the table all three labels keep their scene text.
    if (Text* line = mission1.get()) line->text = std::string(mission::kMissionComplete);
    if (Text* line = mission2.get()) line->text = std::string(lines->mission2);
    if (Text* line = mission3.get()) line->text = std::string(lines->mission3);
}

// The template may be a hidden scene object (the chapter flow's player): the copy is shown.
void GameController::placePlayer(const GameObject* spawnPoint) {
    const GameObject* original = playerTemplate.get();
    // After this return player_ stays empty, and the methods that drive the player find no
    // character and do nothing.
    if (spawnPoint == nullptr || original == nullptr) {
        log::error("GameController at {}: no spawn point or player template for level {}", gameObject().path(),
                   levelNumber);
        return;
    }
    GameObject* copy = world().instantiate(*original, spawnPoint->worldPosition(), spawnPoint->worldRotation());
    copy->show();
    player_ = Ref<GameObject>(copy);
}

// The primary slot decides first; a rifle in the secondary slot decides again.
void GameController::chooseFireMode() {
    const SettingsStore& store = world().store();
    // The order of the slots matters because the last rifle wins: a primary rifle with burst on
    // and a secondary rifle with burst off end with the single-fire button. With no rifle in
    // either slot, both buttons stay as the scene set them.
    for (const char* slot : {keys::kPrimaryWeapon, keys::kSecondaryWeapon}) {
        const std::optional<std::string> key = burstKey(store.getInt(slot));
        if (!key) continue;
        const bool burst = store.getInt(*key) == kBurstOn;
        setShown(simpleFire, !burst);
        setShown(burstFire, burst);
    }
}

void GameController::update() {
    SettingsStore& store = world().store();
    showText(grenadeCount, store.getInt(keys::kGernade));
    // The slider is the master while the level runs: its value is stored each frame, so a change
    // made in the sensitivity panel needs no save step.
    if (const Slider* slider = mouseSlider.get()) store.setFloat(keys::kMouseS, slider->value);
    showText(healthCount, store.getInt(keys::kHealth));
    // Both counts are read afresh because the store holds them; this class never adds a kill
    // itself.
    totalEnemies = store.getInt(keys::kTotalEnemies);
    enemiesKilled = store.getInt(keys::kEnemyKilled);
    if (Text* counter = numberEnemies.get()) counter->text = fmt::format("{} / {}", enemiesKilled, totalEnemies);
    // With 12 enemies the counter reads "11 / 12" and play goes on; at 12 the win starts. `once`
    // keeps the equality, which stays true in later frames, from starting it again.
    if (enemiesKilled == totalEnemies && once) enterPhase(LevelPhase::Won);
    driveFire();
    driveFlags();
}

// The kit's events this run listens to: head shots for the star, the death for the panel.
void GameController::listenToTheKit() {
    ShooterKitEvents& events = world().kitEvents();
    // Counts hits, not kills: two damage events on the same head add 2. Both the object's name and
    // its HitLocationReceiver must match, so another object that happens to be called "Head" does
    // not count.
    enemyDamaged_ = events.enemyDamaged.connect(*this, [this](EnemyDamageReceiver&, const DamageInfo& hit) {
        const GameObject* part = hit.hitBody.get();
        if (part == nullptr || part->name() != kHeadLocation || part->getComponent<HitLocationReceiver>() == nullptr) return;
        currency::add(world().store(), keys::kHeadShots, 1);
    });
    playerDied_ = events.playerDied.connect(*this, [this](FpsPlayer& died) {
        // Compared when the event arrives, so connecting before the copy exists is fine; the death
        // of any other FpsPlayer is ignored.
        if (&died.gameObject() == player_.get()) enterPhase(LevelPhase::Lost);
    });
}

void GameController::enterPhase(LevelPhase next) {
    const LevelPhase from = phase_;
    // phaseAfter() holds the transition rules. A refused request leaves a phase other than `next`,
    // and the check below then skips the side effects.
    phase_ = phaseAfter(from, next);
    if (phase_ != next) return;  // refused (Leaving is final, Playing follows Ready only)
    switch (next) {
        case LevelPhase::Loading:
        case LevelPhase::Ready:
        case LevelPhase::Playing: break;  // the start, the spawners and the tap do their own part
        case LevelPhase::Won:
            // Cleared before the routines start; this stops update() from winning again and tells
            // a waiting waitLose() to give up.
            once = false;
            startRoutine(winPanelScene());
            startRoutine(rateUs());
            break;
        case LevelPhase::Lost:
            // A death after the win brings no lose panel. The opposite order, a win during the
            // lose delay, is caught in waitLose().
            if (from != LevelPhase::Won) startRoutine(waitLose());
            break;
        case LevelPhase::Leaving:
            setShown(loadingText, true);
            world().audio().setVolume(0.0f);
            world().loadScene(scenes::kBoot);
            break;
    }
}

// Null before placement, after the copy is gone or when the copy has no FpsPlayer, so callers must
// test the result.
FpsPlayer* GameController::playerCharacter() const {
    const GameObject* copy = player_.get();
    return copy != nullptr ? copy->getComponent<FpsPlayer>() : nullptr;
}

void GameController::TapClick() {
    setShown(tapStart, false);
    world().setTimeScale(1.0f);
    enterPhase(LevelPhase::Playing);
}

void GameController::OnSensClick() {
    // Stopping scaled time also holds the grenade and kit cooldowns, which count scaled seconds.
    // OnContinue() starts them again.
    world().setTimeScale(0.0f);
    setShown(sensPanel, true);
}

void GameController::OnContinue() {
    world().setTimeScale(1.0f);
    setShown(sensPanel, false);
}

void GameController::showFireHud(bool shown) {
    // The list holds pointers to the members, which avoids copying the references. OnCrouch()
    // hides these controls, and OnFirePress() or OnFire() brings them back.
    for (const Ref<GameObject>* object : {&bulleteCount, &gernadeCount, &gernader, &sit, &reloader, &zoom, &gunChange}) {
        setShown(*object, shown);
    }
}

void GameController::OnFirePress() {
    showFireHud(true);
    fire = true;
}

// Also cuts a burst short: driveFire() sees the lowered flag in the next update() and drops the
// rounds left.
void GameController::OnFireRelease() { fire = false; }

void GameController::fireSimple() { fire = true; }

void GameController::OnFire() {
    showFireHud(true);
    fire = true;
}

void GameController::OnCrouch() {
    showFireHud(false);
    crouch = true;
}

void GameController::OnReload() { reload = true; }
void GameController::OnNext() { next = true; }
void GameController::OnView() { view = true; }
void GameController::OnGunView() { gunView = true; }

// One of the stored consumables spent and its new count shown; false when none is left.
bool GameController::spend(const char* key, const Ref<Text>& count) {
    SettingsStore& store = world().store();
    // With 3 in store, healther becomes 3, the store goes to 2 and the label shows 2. healther
    // therefore keeps the count from before the spending.
    healther = store.getInt(key);
    if (healther <= 0) return false;
    currency::add(store, key, -1);
    showText(count, healther - 1);
    return true;
}

void GameController::OnHealth() {
    // The cooldown is tested first, so a press during it costs no kit. A successful press pays at
    // once, while the healing waits for driveFlags().
    if (!health1 || !spend(keys::kHealth, healthCount)) return;
    healthInc = true;
    startRoutine(Waiter2());
}

void GameController::OnGernade() {
    if (!gernade1 || !spend(keys::kGernade, grenadeCount)) return;
    gernade = true;
    startRoutine(Waiter1());
}

LevelPause GameController::pauseScreen() {
    // Filled anew for both pausing and resuming, so the two work on the same three objects.
    pauseHud_ = {playerControl, ingame, mipmap};
    return LevelPause{pausePanell, pauseHud_};
}

void GameController::OnPause() {
    CameraTagSwap view = panelView();
    pauseScreen().pause(world(), view);
}

void GameController::OnPauseResume() {
    CameraTagSwap view = panelView();
    pauseScreen().resume(world(), view);
}

void GameController::OnPauseCross() { OnPauseResume(); }

void GameController::OnPauseQuit() { leave(false); }

void GameController::OnPauseRestart() { leave(true); }

void GameController::leave(bool toLevelSelection) {
    // Undoes a stopped clock, such as the one OnSensClick() sets, before the scene changes.
    world().setTimeScale(1.0f);
    // The mark is written only on the way to the level selection; quitting leaves the stored value
    // untouched.
    if (toLevelSelection) world().store().setInt(keys::kInGame, 1);
    enterPhase(LevelPhase::Leaving);
}

Routine GameController::Waiter() {
    // The frame's wait lets start() finish first, so the spawners appear when the kill counter is
    // already zero and the player is placed.
    co_await nextFrame();
    setShown(spawner, true);
    enterPhase(LevelPhase::Ready);
}

Routine GameController::tapper() {
    co_await nextFrame();
    setShown(tapStart, true);
}

Routine GameController::Waiter1() {
    // Grenades and health kits have separate ready flags and timers, so using one never blocks the
    // other.
    gernade1 = false;
    co_await waitSeconds(kCooldown);
    gernade1 = true;
}

Routine GameController::Waiter2() {
    health1 = false;
    co_await waitSeconds(kCooldown);
    health1 = true;
}

Routine GameController::waitLose() {
    // Play goes on during these three seconds, so the last enemy can still fall and turn the
    // result into a win.
    co_await waitSeconds(kLoseDelay);
    if (!once) co_return;  // the level was won meanwhile: the win panel stands
    setShown(playerControl, false);
    setShown(mipmap, false);
    setShown(losePanel, true);
}

void GameController::reflect(TypeBuilder<GameController>& t) {
    using G = GameController;
    // The strings are the names by which scene data finds the members, so renaming one side alone
    // breaks the link. Private state such as player_ and phase_ is left out.
    t.field("Players", &G::Players).minCount(keys::kLevelTotal).field("arenas", &G::arenas);
    t.field("playerTemplate", &G::playerTemplate).field("spawner", &G::spawner).field("tapStart", &G::tapStart);
    t.field("numberEnemies", &G::numberEnemies).field("grenadeCount", &G::grenadeCount);
    t.field("healthCount", &G::healthCount).field("mission1", &G::mission1).field("mission2", &G::mission2);
    t.field("mission3", &G::mission3).field("burstFire", &G::burstFire).field("simpleFire", &G::simpleFire);
    t.field("sit", &G::sit).field("zoom", &G::zoom).field("reloader", &G::reloader);
    t.field("gunChange", &G::gunChange).field("gernader", &G::gernader).field("gernadeCount", &G::gernadeCount);
    t.field("bulleteCount", &G::bulleteCount).field("gernadeButton", &G::gernadeButton);
    t.field("sensPanel", &G::sensPanel).field("mouseSlider", &G::mouseSlider).field("pausePanell", &G::pausePanell);
    t.field("playerControl", &G::playerControl).field("ingame", &G::ingame).field("mipmap", &G::mipmap);
    t.field("loadingText", &G::loadingText).field("UICamera", &G::UICamera);
    t.field("winPanel", &G::winPanel).field("star1", &G::star1).field("star2", &G::star2).field("star3", &G::star3);
    t.field("cash", &G::cash).field("gold", &G::gold).field("winSound", &G::winSound);
    t.field("InGameUI", &G::InGameUI).field("rateU", &G::rateU).field("losePanel", &G::losePanel);
    t.field("grenadeTemplate", &G::grenadeTemplate);

    t.field("fire", &G::fire).field("reload", &G::reload).field("crouch", &G::crouch).field("next", &G::next);
    t.field("view", &G::view).field("gunView", &G::gunView).field("gernade", &G::gernade);
    t.field("healthInc", &G::healthInc);

    t.field("levelNumber", &G::levelNumber).field("totalEnemies", &G::totalEnemies);
    t.field("enemiesKilled", &G::enemiesKilled).field("once", &G::once).field("gernade1", &G::gernade1);
    t.field("health1", &G::health1).field("healther", &G::healther).field("timeAssigned", &G::timeAssigned);
    t.field("timeEnd", &G::timeEnd).field("timeUsed", &G::timeUsed).field("playerHealth", &G::playerHealth);
    t.field("playerMaxHealth", &G::playerMaxHealth).field("healthP", &G::healthP);
    t.field("totalStarsC1", &G::totalStarsC1);

    // Buttons and messages reach these methods by name; a new HUD handler needs an entry here as
    // well.
    t.op("TapClick", &G::TapClick).op("OnSensClick", &G::OnSensClick).op("OnContinue", &G::OnContinue);
    t.op("OnFirePress", &G::OnFirePress).op("OnFireRelease", &G::OnFireRelease).op("fireSimple", &G::fireSimple);
    t.op("OnFire", &G::OnFire).op("OnCrouch", &G::OnCrouch).op("OnReload", &G::OnReload).op("OnNext", &G::OnNext);
    t.op("OnView", &G::OnView).op("OnGunView", &G::OnGunView).op("OnHealth", &G::OnHealth);
    t.op("OnGernade", &G::OnGernade).op("OnPause", &G::OnPause).op("OnPauseResume", &G::OnPauseResume);
    t.op("OnPauseCross", &G::OnPauseCross).op("OnPauseQuit", &G::OnPauseQuit);
    t.op("OnPauseRestart", &G::OnPauseRestart).op("OnWinRestart", &G::OnWinRestart);
    t.op("OnWinNext", &G::OnWinNext).op("OnRate", &G::OnRate).op("Later", &G::Later);

    t.routine("Waiter", &G::Waiter).routine("tapper", &G::tapper).routine("Waiter1", &G::Waiter1);
    t.routine("Waiter2", &G::Waiter2).routine("winPanelScene", &G::winPanelScene).routine("rateUs", &G::rateUs);
    t.routine("star2Wait", &G::star2Wait).routine("star3Wait", &G::star3Wait);
    t.routine("waitListern", &G::waitListern).routine("waitLose", &G::waitLose);
}

}  // namespace qf

// The mission level's win: grading with stars, the reward, the win panel with its stars
// appearing one after another, the rating panel and the star-gated next level.
#include <string>

#include "level/count_down.hpp"
#include "level/game_controller.hpp"
#include "level/mission_tables.hpp"
#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kPanelDelay = 2.0;   // scaled seconds from the win to the panel
constexpr double kStar2Delay = 0.4;   // scaled seconds from the panel to star 2
constexpr double kStar3Delay = 1.0;   // ... to star 3
constexpr double kSilenceDelay = 1.0; // from star 3 to the silence
constexpr double kRateDelay = 2.0;    // from the win to the rating panel
constexpr int kEarned = 1;

void earnStar(SettingsStore& store, const char* runKey, int levelNumber, int star) {
    store.setInt(runKey, kEarned);
    if (const auto key = keys::starKey(levelNumber, star)) store.setInt(*key, kEarned);
}

void addAndShow(SettingsStore& store, const char* key, int amount, const Ref<Text>& label) {
    currency::add(store, key, amount);
    if (Text* text = label.get()) text->text = std::to_string(amount);
}

/// The sum of the 30 star keys of levels first..first + 9.
int starSum(const SettingsStore& store, int firstLevel) {
    int sum = 0;
    for (int level = firstLevel; level < firstLevel + 10; ++level) {
        for (int star = 1; star <= keys::kStarsPerLevel; ++star) sum += store.getInt(*keys::starKey(level, star));
    }
    return sum;
}

}  // namespace

Routine GameController::winPanelScene() {
    world().setTimeScale(1.0f);
    gradeAndPay();
    setShown(mipmap, false);
    setShown(ingame, false);
    setShown(winSound, true);
    setShown(playerControl, false);
    co_await waitSeconds(kPanelDelay);

    setShown(winPanel, true);
    panelView().cover();
    setShown(star1, true);
    setShown(InGameUI, false);
    const SettingsStore& store = world().store();
    if (store.getInt(keys::kStar2) == kEarned) startRoutine(star2Wait());
    if (store.getInt(keys::kStar3) == kEarned) startRoutine(star3Wait());
}

// Written at the win so the health stars can hold (nothing else writes them).
void GameController::recordPlayerHealth() {
    const FpsPlayer* character = playerCharacter();
    if (character == nullptr) return;
    SettingsStore& store = world().store();
    store.setFloat(keys::kPlayerHealth, character->hitPoints);
    store.setFloat(keys::kPlayerMax, character->maxHitPoints);
}

void GameController::gradeAndPay() {
    SettingsStore& store = world().store();
    timeAssigned = static_cast<float>(store.getInt(keys::kTime));
    timeEnd = CountDown::shared.timeLeft;
    timeUsed = timeAssigned - timeEnd;
    recordPlayerHealth();
    playerHealth = store.getFloat(keys::kPlayerHealth);
    playerMaxHealth = store.getFloat(keys::kPlayerMax);
    healthP = playerHealth / playerMaxHealth * 100.0f;  // 0 / 0 is not a number: no health star
    const auto paid = mission::reward(levelNumber);
    if (!paid) return;
    if (const auto unlock = keys::levelKey(levelNumber)) store.setInt(*unlock, kEarned);
    store.setInt(*keys::starKey(levelNumber, 1), kEarned);
    const mission::StarsEarned stars =
        mission::starsEarned(levelNumber, {timeUsed, healthP, store.getInt(keys::kHeadShots)});
    if (stars.star2) earnStar(store, keys::kStar2, levelNumber, 2);
    if (stars.star3) earnStar(store, keys::kStar3, levelNumber, 3);
    addAndShow(store, keys::kCash, paid->cash, cash);
    addAndShow(store, keys::kGold, paid->gold, gold);
}

Routine GameController::star2Wait() {
    co_await waitSeconds(kStar2Delay);
    setShown(star2, true);
}

Routine GameController::star3Wait() {
    co_await waitSeconds(kStar3Delay);
    setShown(star3, true);
    startRoutine(waitListern());
}

Routine GameController::waitListern() {
    co_await waitSeconds(kSilenceDelay);
    world().audio().setVolume(0.0f);
}

Routine GameController::rateUs() {
    co_await waitSeconds(kRateDelay);
    if (world().store().getInt(keys::kRated) != kEarned && mission::offersRating(levelNumber)) setShown(rateU, true);
}

void GameController::OnWinRestart() { leave(true); }

void GameController::OnWinNext() {
    SettingsStore& store = world().store();
    const int level = store.getInt(keys::kLevelCount);
    const mission::Gate gate = mission::nextLevelGate(level);
    bool advance = gate.opens;
    if (gate.opens && gate.firstLevel != 0) {
        totalStarsC1 = starSum(store, gate.firstLevel);
        advance = totalStarsC1 >= gate.minimumStars;
    }
    if (advance) {
        store.setInt(keys::kInGame, 1);
        store.setInt(keys::kLevelCount, level + 1);
    }
    enterPhase(LevelPhase::Leaving);  // the loading text, silence, the boot scene
}

void GameController::OnRate() {
    setShown(rateU, false);
    world().app().openUrl(world().app().storePageUrl());
}

void GameController::Later() { setShown(rateU, false); }

}  // namespace qf

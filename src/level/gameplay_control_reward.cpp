// The chapter level controller's win: the reward routine and the rating panel operations.
#include <array>
#include <string>

#include "level/gameplay_control.hpp"
#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kWinPanelDelay = 4.0;  // scaled seconds from the last kill to the win panel

// Row n - 1 is level n. Each row's page is the one holding the level its win unlocks:
// wins of 10..19 open levels 11..20, wins of 20..29 open 21..30, and level 30 the first page.
constexpr std::array<LevelReward, keys::kLevelTotal> kRewards = {{
    {200, 1, 0},   {250, 2, 0},   {300, 3, 0},   {320, 4, 0},   {360, 5, 0},
    {400, 6, 0},   {430, 7, 0},   {450, 8, 0},   {480, 9, 0},   {500, 10, 2},
    {520, 11, 2},  {525, 12, 2},  {530, 13, 2},  {540, 14, 2},  {550, 15, 2},
    {560, 16, 2},  {580, 17, 2},  {585, 18, 2},  {590, 19, 2},  {595, 20, 3},
    {600, 21, 3},  {610, 22, 3},  {620, 23, 3},  {630, 24, 3},  {640, 25, 3},
    {650, 26, 3},  {660, 27, 3},  {670, 28, 3},  {680, 29, 3},  {700, 0, 1},
}};

}  // namespace

std::optional<LevelReward> levelReward(int levelNumber) {
    if (!keys::isLevelNumber(levelNumber)) return std::nullopt;
    return kRewards[static_cast<std::size_t>(levelNumber - 1)];
}

Routine GameplayControl::RateChance() {
    payReward();  // at once: leaving during the wait below loses nothing
    if (Text* label = scoreText.get()) label->text = std::to_string(goldAssign);
    co_await waitSeconds(kWinPanelDelay);
    freezeBehind(winPanel);
}

void GameplayControl::payReward() {
    const auto reward = levelReward(levelNumber);
    if (!reward) return;  // no row: nothing is paid and goldAssign keeps its value
    SettingsStore& store = world().store();
    goldAssign = reward->gold;
    currency::add(store, keys::kGold, goldAssign);
    if (auto unlock = keys::levelKey(reward->unlockLevel)) store.setInt(*unlock, 1);
    if (reward->chapter != 0) store.setInt(keys::kChapter, reward->chapter);
}

void GameplayControl::lightStars(int count) {
    const Ref<GameObject>* stars[] = {&star1, &star2, &star3, &star4, &star5};
    for (int i = 0; i < count; ++i) setShown(*stars[i], true);
}

void GameplayControl::openStorePage() { world().app().openUrl(world().app().storePageUrl()); }

void GameplayControl::OnStar1() {
    lightStars(1);
    setShown(thanks, true);
}

void GameplayControl::OnStar2() {
    lightStars(2);
    setShown(thanks, true);
}

void GameplayControl::OnStar3() {
    lightStars(3);
    setShown(thanks, true);
}

void GameplayControl::OnStar4() {
    lightStars(4);
    setShown(rateUs, false);
    openStorePage();
    world().store().setInt(keys::kRated, 1);
}

void GameplayControl::OnStar5() {
    lightStars(5);
    setShown(rateUs, false);
    openStorePage();
    world().store().setInt(keys::kRated, 1);
}

void GameplayControl::OnRate() {
    setShown(rateUs, false);
    openStorePage();
}

void GameplayControl::OnMoreGames() { openStorePage(); }

void GameplayControl::Later() { setShown(rateUs, false); }

}  // namespace qf

/*
 * Runs the level selection screen: it hides the locks of won levels, pages through three chapters
 * and starts a chosen level if the one before it is won. Progress comes only from the stored level
 * keys, while the current chapter is not kept in a field but read from which chapter object is
 * shown. A chosen level passes to the rest of the game through the stored level number, after
 * which either the mission panel or the loading objects take over.
 */
#include "menu/level_controller.hpp"

#include <utility>

#include <fmt/format.h>

#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kWon = 1;  // a level key holding exactly 1; any other value counts as not won

// A number for which levelKey gives no key counts as not won.
bool levelWon(const SettingsStore& store, int levelNumber) {
    const std::optional<std::string> key = keys::levelKey(levelNumber);
    return key && store.getInt(*key) == kWon;
}

// Expands to one operation per level, index 0 becoming "OnLevel1" bound to OnLevel<1>, so a button
// can name its level without passing a number.
template <std::size_t... I>
void addLevelButtons(TypeBuilder<LevelController>& t, std::index_sequence<I...>) {
    (t.op(fmt::format("OnLevel{}", I + 1), &LevelController::OnLevel<static_cast<int>(I) + 1>), ...);
}

}  // namespace

// Level 5 opens when level 4's key holds 1. The range check comes first, so a number that is not a
// level stays locked whatever its predecessor holds.
bool levelUnlocked(const SettingsStore& store, int levelNumber) {
    if (levelNumber == 1) return true;
    return keys::isLevelNumber(levelNumber) && levelWon(store, levelNumber - 1);
}

void LevelController::start() {
    warnUnsetReferences(*this);
    if (locks.size() < static_cast<std::size_t>(kLevelLockCount)) {
        log::warning("LevelController at {}: {} lock icons, needs {}; the missing ones are skipped",
                     gameObject().path(), locks.size(), kLevelLockCount);
    }
    const SettingsStore& store = world().store();
    for (int n = 1; n <= kLevelLockCount; ++n) {
        // Winning level 1 hides locks[0], the icon that stands for level 2; a short list just
        // skips the later icons.
        const auto index = static_cast<std::size_t>(n - 1);
        if (levelWon(store, n) && index < locks.size()) setShown(locks[index], false);
    }
}

// The click sounds even for a locked level, but nothing is stored or shown then. The number is
// stored before any panel appears, so whatever follows can read the choice.
void LevelController::startLevel(int levelNumber) {
    click();
    if (!levelUnlocked(world().store(), levelNumber)) return;
    world().store().setInt(keys::kLevelCount, levelNumber);
    setShown(levelMain, false);
    if (keys::missionFlow(world().store())) {
        setShown(missionPanel, true);  // its Start shows the loading screen
        return;
    }
    setShown(loadingPanel, true);
    setShown(loadingScript, true);
}

void LevelController::OnRight() {
    click();
    // The branches must stay exclusive: the first one shows chapter 2, so a separate second test
    // would move straight on to chapter 3. On chapter 3 neither matches and only the click
    // happens.
    if (isShown(chapter1)) {
        setShown(leftButton, true);
        setShown(chapter1, false);
        setShown(chapter2, true);
        setShown(chapter3, false);
    } else if (isShown(chapter2)) {
        setShown(chapter1, false);
        setShown(chapter2, false);
        setShown(chapter3, true);
        setShown(rightButton, false);
    }
}

void LevelController::OnLeft() {
    click();
    // Mirrors OnRight: leaving the last chapter brings the right button back, and reaching the
    // first hides the left one.
    if (isShown(chapter3)) {
        setShown(rightButton, true);
        setShown(chapter1, false);
        setShown(chapter3, false);
        setShown(chapter2, true);
    } else if (isShown(chapter2)) {
        setShown(chapter1, true);
        setShown(chapter2, false);
        setShown(chapter3, false);
        setShown(leftButton, false);
    }
}

void LevelController::OnBackLevel() {
    click();
    setShown(levelMain, false);
    setShown(backMain, true);
    setShown(frontMain, true);
}

void LevelController::click() const { playClick(*this, cam, clickSound); }

void LevelController::reflect(TypeBuilder<LevelController>& t) {
    using L = LevelController;
    t.field("backMain", &L::backMain).field("frontMain", &L::frontMain).field("levelMain", &L::levelMain);
    t.field("chapter1", &L::chapter1).field("chapter2", &L::chapter2).field("chapter3", &L::chapter3);
    t.field("leftButton", &L::leftButton).field("rightButton", &L::rightButton);
    t.field("loadingPanel", &L::loadingPanel).field("loadingScript", &L::loadingScript);
    t.field("missionPanel", &L::missionPanel);
    t.field("locks", &L::locks).minCount(kLevelLockCount);
    t.field("cam", &L::cam).field("clickSound", &L::clickSound);
    addLevelButtons(t, std::make_index_sequence<keys::kLevelTotal>{});
    t.op("OnLeft", &L::OnLeft).op("OnRight", &L::OnRight).op("OnBackLevel", &L::OnBackLevel);
}

}  // namespace qf

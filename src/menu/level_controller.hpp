#pragma once
// The level selection of the menu scene: thirty level buttons on three pages of ten, two
// paging arrows, a lock over every level not yet unlocked and a back button. Level 1 is
// always open; level n + 1 opens once level n is won (its key "level"+n holds exactly 1).
// The panel keeps no state: the page is whichever page object is shown, and the unlock
// state is read from the stored keys each time. Every button first plays the click.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class SettingsStore;

/// Lock icons of the level selection: one per level but the first.
inline constexpr int kLevelLockCount = 29;

/// True when level n (1..30) may be played: level 1 always, level n when the key of level
/// n - 1 holds exactly 1. False for any other number.
bool levelUnlocked(const SettingsStore& store, int levelNumber);

class LevelController : public Component {
public:
    Ref<GameObject> backMain;       ///< back layer of the main menu panel
    Ref<GameObject> frontMain;      ///< front layer of the main menu panel
    Ref<GameObject> levelMain;      ///< the level-selection panel itself
    Ref<GameObject> chapter1;       ///< page of levels 1..10
    Ref<GameObject> chapter2;       ///< page of levels 11..20
    Ref<GameObject> chapter3;       ///< page of levels 21..30
    Ref<GameObject> leftButton;     ///< paging arrow to the previous page
    Ref<GameObject> rightButton;    ///< paging arrow to the next page
    Ref<GameObject> loadingPanel;   ///< the loading screen panel
    Ref<GameObject> loadingScript;  ///< carries the loading screen; showing it starts the load
    Ref<GameObject> missionPanel;   ///< the mission briefing, shown instead of loading in mission mode
    std::vector<Ref<GameObject>> locks;  ///< 29 lock icons; entry i covers level i + 2
    Ref<GameObject> cam;            ///< its audio source plays the click
    std::string clickSound;         ///< clip of every button of the panel

    /// Hides the lock of every level whose predecessor is won; never shows a lock.
    void start() override;

    /// Level button N (1..30): click; if level N is unlocked, "LevelCount" := N and the
    /// panel hands over to the loading screen (in mission mode to the mission briefing); a
    /// locked level only clicks.
    template <int N>
    void OnLevel() {
        startLevel(N);
    }
    /// Page 1 -> 2 (left arrow appears), else page 2 -> 3 (right arrow goes); else only clicks.
    void OnRight();
    /// Page 3 -> 2 (right arrow appears), else page 2 -> 1 (left arrow goes); else only clicks.
    void OnLeft();
    /// Back to the main menu: the panel hidden, both main menu layers shown.
    void OnBackLevel();

    static void reflect(TypeBuilder<LevelController>& t);

private:
    void startLevel(int levelNumber);
    void click() const;
};

}  // namespace qf

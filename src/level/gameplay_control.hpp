#pragma once
// The chapter level controller. It reads the chosen level number, shows that level's
// prepared root and enemy root, publishes the enemy total, watches the kill and death
// counters the game's kit rules keep in the store, and ends the level in a loss (lose
// panel 5 s after the death) or a win (reward at once, win panel 4 s later). Its flow is a
// LevelPhase, changed only by enterPhase. It owns the pause panel (a LevelPause over a
// FarClipView), the sound and music toggles (SoundToggles), the look-sensitivity slider
// and the way back to the menu scene, and the rating panel's operations.
#include <optional>
#include <string>
#include <vector>

#include "level/level_pause.hpp"
#include "level/level_phase.hpp"
#include "level/sound_toggles.hpp"
#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

/// What winning a chapter level pays and writes.
struct LevelReward {
    int gold = 0;           ///< gold added to "gold"
    int unlockLevel = 0;    ///< the level whose won key is written := 1; 0 = none
    int chapter = 0;        ///< value written to "Chapter"; 0 = none
};

/// The reward row of level n (1..30), or nothing for any other number.
std::optional<LevelReward> levelReward(int levelNumber);
/// Enemies of level n: 1 for level 1, 3 for level 2, n + 2 from level 3 on; nothing outside 1..30.
std::optional<int> levelEnemyTotal(int levelNumber);
/// The level-selection page a restart returns to: 2 for levels 11..20, 3 for 21..30,
/// nothing (keep "Chapter") otherwise.
std::optional<int> restartChapterPage(int levelNumber);

class GameplayControl : public Component {
public:
    // Scene references (set by scene data; the code never assigns them).
    std::vector<Ref<GameObject>> playerMain;  ///< 30 level roots; entry n - 1 is level n
    std::vector<Ref<GameObject>> levelSpawn;  ///< 30 enemy roots; entry n - 1 is level n
    Ref<GameObject> bgMusic;                  ///< background music (shown = playing)
    Ref<GameObject> playerControls;           ///< on-screen player controls
    Ref<GameObject> winPanel;
    Ref<GameObject> losePanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> rateUs;                   ///< the rating panel
    Ref<GameObject> star1, star2, star3, star4, star5;  ///< the rating panel's star images
    Ref<GameObject> thanks;                   ///< the rating panel's thank-you
    Ref<Text> scoreText;                      ///< gold won, on the win panel
    Ref<GameObject> soundOn, soundOff, musicOn, musicOff;  ///< toggle icons
    Ref<GameObject> minimap;
    Ref<Slider> mouseSlider;                  ///< look sensitivity, 0..1
    Ref<Text> numberEnemies;                  ///< kill counter label, "3 / 12"

    // Run-time state. The four flags are written only by enterPhase (onceTimeStart also by
    // the set-up it asks for); the checks of update() read them.
    int levelNumber = 0;         ///< copied from "LevelCount" at start
    bool onceTimeStart = false;  ///< the per-level set-up is due next frame (Loading)
    bool failOnce = true;        ///< the loss has not been handled yet (false from Lost on)
    bool winOnce = false;        ///< the win has not been handled yet (true from Ready, false from Won)
    bool allowUpdate = false;    ///< the level is ready: enemies shown and counted (from Ready on)
    int totalEnemies = 0;        ///< copied from "TotalEnemies" when ready
    int enemiesKilled = 0;       ///< last "EnemyKilled" read
    int playerKill = 0;          ///< last "PlayerKill" read
    Ref<Camera> mainCamera;      ///< the "MainCamera" camera, found 2 s after start
    int goldAssign = 0;          ///< gold paid for the win

    /// Where the level's flow stands.
    LevelPhase phase() const { return phase_; }

    void start() override;
    /// Per-level set-up once, Ready becomes Playing, then the loss check, the counter and
    /// the win check.
    void update() override;
    /// Losing the focus pauses, unless a loading, win or lose panel is shown.
    void onApplicationFocus(bool focused) override;

    /// Enters Loading: starts waitCamera; time scale := 1; the per-level set-up is due.
    void OnStartClick();
    void OnPause();
    /// Pauses, exactly as OnPause.
    void OnPauseOut();
    void OnResume();
    /// Enters Leaving: back to the menu scene.
    void OnMainMenu();
    /// Chooses the level's page, "InGame" := 1, then enters Leaving.
    void OnRestart();
    /// "InGame" := 1, collects garbage, then enters Leaving.
    void OnWinNext();
    /// Turns the music off (the icon shown while it plays).
    void MusicOn();
    /// Turns the music on.
    void MusicOff();
    /// Turns the sound off (the icon shown while it is on).
    void SoundOn();
    /// Turns the sound on.
    void SoundOff();
    /// "MouseSensitivity" := the slider's value.
    void OnMouseSensitivity();
    /// Applies "Sound" (volume and icons) and "Music" (music and icons); other values change nothing.
    void AdjustSound();

    // The rating panel (gameplay_control_reward.cpp).
    void OnStar1();
    void OnStar2();
    void OnStar3();
    /// Lights four stars, closes the panel, opens the store page, "rated" := 1.
    void OnStar4();
    void OnStar5();
    /// Closes the panel and opens the store page.
    void OnRate();
    /// Opens the store page; the panel stays.
    void OnMoreGames();
    /// Closes the panel.
    void Later();

    /// Waits 2 s, then takes the camera of the object tagged "MainCamera".
    Routine waitCamera();
    /// At the end of the set-up frame: enters Ready.
    Routine waitLevelStart();
    /// 5 s after the death: counts it and freezes the level behind the lose panel.
    Routine waitFail();
    /// Silences, shows the loading panel and loads the menu after 3 s of real time.
    Routine loadingWait();
    /// Pays the reward at once and freezes the level behind the win panel 4 s later.
    Routine RateChance();

    static void reflect(TypeBuilder<GameplayControl>& t);

private:
    /// The one transition function: records where the flow stands (phaseAfter) and does
    /// what entering `next` does.
    void enterPhase(LevelPhase next);
    void enterReady();
    void enterWon();
    /// The first frame of Loading: the enemy total published and the level root shown.
    void setUpLevel();
    void pause();
    /// A panel freezes the level: shown, the view covered, silence, time scale 0.
    void freezeBehind(const Ref<GameObject>& panel);
    FarClipView view() const { return FarClipView(mainCamera); }
    /// The pause panel over the minimap.
    LevelPause pauseScreen() const { return LevelPause{pausePanel, {&minimap, 1}}; }
    SoundToggles soundToggles() const { return SoundToggles{soundOn, soundOff, musicOn, musicOff, bgMusic}; }
    void lightStars(int count);
    void openStorePage();
    void payReward();
    /// The entry of a per-level list for levelNumber, or empty (logged) when the list is short.
    GameObject* levelEntry(const std::vector<Ref<GameObject>>& list, const char* field) const;

    LevelPhase phase_ = LevelPhase::Loading;
};

}  // namespace qf

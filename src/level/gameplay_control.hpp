#pragma once
// The chapter level controller. It reads the chosen level number, shows that level's
// prepared root and enemy root, publishes the enemy total, watches the kill and death
// counters the shooter kit's hooks keep in the store, and ends the level in a loss (lose
// panel 5 s after the death) or a win (reward at once, win panel 4 s later). It owns the
// pause panel, the sound and music toggles, the look-sensitivity slider and the way back
// to the menu scene, and the rating panel's operations.
#include <optional>
#include <string>
#include <vector>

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

    // Run-time state.
    int levelNumber = 0;         ///< copied from "LevelCount" at start
    bool onceTimeStart = false;  ///< the per-level set-up is due next frame
    bool failOnce = true;        ///< the loss has not been handled yet
    bool winOnce = false;        ///< the win has not been handled yet (true once ready)
    bool allowUpdate = false;    ///< the level is ready: enemies shown and counted
    int totalEnemies = 0;        ///< copied from "TotalEnemies" when ready
    int enemiesKilled = 0;       ///< last "EnemyKilled" read
    int playerKill = 0;          ///< last "PlayerKill" read
    Ref<Camera> mainCamera;      ///< the "MainCamera" camera, found 2 s after start
    int goldAssign = 0;          ///< gold paid for the win

    void start() override;
    /// Per-level set-up once, then the loss check, the counter and the win check.
    void update() override;
    /// Losing the focus pauses, unless a loading, win or lose panel is shown.
    void onApplicationFocus(bool focused) override;

    /// Starts waitCamera; time scale := 1; the per-level set-up is due.
    void OnStartClick();
    void OnPause();
    /// Pauses, exactly as OnPause.
    void OnPauseOut();
    void OnResume();
    /// Leaves for the menu scene.
    void OnMainMenu();
    /// Chooses the level's page, "InGame" := 1 and leaves for the menu scene.
    void OnRestart();
    /// "InGame" := 1, collects garbage and leaves for the menu scene.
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
    /// At the end of the set-up frame: shows the enemies, takes the total, becomes ready.
    Routine waitLevelStart();
    /// 5 s after the death: counts it and freezes the level behind the lose panel.
    Routine waitFail();
    /// Silences, shows the loading panel and loads the menu after 3 s of real time.
    Routine loadingWait();
    /// Pays the reward at once and freezes the level behind the win panel 4 s later.
    Routine RateChance();

    static void reflect(TypeBuilder<GameplayControl>& t);

private:
    static constexpr float kPanelFarClip = 10.0f;  ///< metres: a panel covers the view, draw little
    static constexpr float kPlayFarClip = 1000.0f;  ///< metres: the far clip while playing

    void pause();
    void setFarClip(float distance);
    void lightStars(int count);
    void openStorePage();
    void payReward();
    void warnUnsetReferences();
    /// The entry of a per-level list for levelNumber, or empty (logged) when the list is short.
    GameObject* levelEntry(const std::vector<Ref<GameObject>>& list, const char* field) const;
    static void setShown(const Ref<GameObject>& object, bool shown);
    static bool isShown(const Ref<GameObject>& object);
};

}  // namespace qf

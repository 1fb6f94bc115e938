#pragma once
// The mission level controller. It places a copy of the player template at the level's
// spawn point, gives the level its two written objectives, publishes the enemy total,
// counts kills and hands a won level to the win panel, which grades it with up to three
// stars, pays cash and gold and gates the next level on stars earned earlier. It runs the
// mission HUD: tap-to-start, fire (burst or single by the rifles' burst level), crouch,
// reload, zoom, weapon change, grenades and health kits with their stored counts and 2 s
// cooldowns, a sensitivity panel and a pause panel. The HUD raises input flags; the
// controller drives its player copy from them and lowers each once acted on. Leaving loads
// the boot scene, which passes on to the menu. A dead player gets a lose panel 3 s later.
//
// The run is a LevelPhase changed only by enterPhase: Loading (start), Ready (the spawners
// shown), Playing (tapped to start), Won (the last kill), Lost (the player's death) and
// Leaving. Pause and the win panel hand the "MainCamera" tag to the interface camera
// (LevelPause over a CameraTagSwap, docs/level-flow.md). It listens to the kit's events: a
// hit on an enemy's head location adds 1 to "HeadShots", the player's death starts the lose
// panel.
#include <array>
#include <vector>

#include "level/level_pause.hpp"
#include "level/level_phase.hpp"
#include "level/panel_view.hpp"
#include "platform/component.hpp"
#include "platform/event_channel.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class FpsPlayer;

class GameController : public Component {
public:
    // Scene references (set by scene data; the code never assigns them).
    std::vector<Ref<GameObject>> Players;  ///< 30 spawn points; entry n - 1 is level n's
    std::vector<Ref<GameObject>> arenas;   ///< optional: 30 level grounds, entry n - 1 shown for level n
    Ref<GameObject> playerTemplate;        ///< the player copied at the spawn point
    Ref<GameObject> spawner;               ///< shown one frame after start (enemy spawners)
    Ref<GameObject> tapStart;              ///< tap-to-start overlay
    Ref<Text> numberEnemies, grenadeCount, healthCount;  ///< kill counter, consumables
    Ref<Text> mission1, mission2, mission3;              ///< the three objective lines
    Ref<GameObject> burstFire, simpleFire;               ///< the two fire buttons
    Ref<GameObject> sit, zoom, reloader, gunChange, gernader, gernadeCount, bulleteCount;
    Ref<GameObject> gernadeButton;
    Ref<GameObject> sensPanel;
    Ref<Slider> mouseSlider;               ///< the mission's own sensitivity ("MouseS")
    Ref<GameObject> pausePanell;
    Ref<GameObject> playerControl, ingame, mipmap;  ///< controls, in-level HUD, minimap
    Ref<GameObject> loadingText;           ///< shown when leaving
    Ref<GameObject> UICamera;              ///< the interface camera object
    // The win panel.
    Ref<GameObject> winPanel, star1, star2, star3;
    Ref<Text> cash, gold;                  ///< the two rewards paid
    Ref<GameObject> winSound, InGameUI, rateU;
    Ref<GameObject> losePanel;             ///< shown 3 s after the player's death
    Ref<GameObject> grenadeTemplate;       ///< the grenade a throw copies (carries Grenade)

    // Input flags, raised by the HUD and lowered once the player has acted on them.
    bool fire = false, reload = false, crouch = false, next = false;
    bool view = false, gunView = false, gernade = false, healthInc = false;

    // Run-time state.
    int levelNumber = 0;       ///< from "LevelCount"
    int totalEnemies = 0;      ///< last "TotalEnemies" read
    int enemiesKilled = 0;     ///< last "EnemyKilled" read
    bool once = false;         ///< the win has not been handled yet (true from start)
    bool gernade1 = false;     ///< the grenade button is ready (false for 2 s after a throw)
    bool health1 = false;      ///< the health-kit button is ready (false for 2 s after a use)
    int healther = 0;          ///< last count read by the grenade or health-kit button
    float timeAssigned = 0.0f; ///< the level's time budget ("Time"), seconds
    float timeEnd = 0.0f;      ///< countdown time left at the win, seconds
    float timeUsed = 0.0f;
    float playerHealth = 0.0f, playerMaxHealth = 0.0f;  ///< "PlayerHealth", "PlayerMax"
    float healthP = 0.0f;      ///< playerHealth / playerMaxHealth x 100 (may be not a number)
    int totalStarsC1 = 0;      ///< the star sum of the next-level gate

    static constexpr double kCooldown = 2.0;     ///< scaled seconds between two kits or grenades
    static constexpr double kLoseDelay = 3.0;    ///< scaled seconds from the death to the lose panel
    static constexpr int kBurstRounds = 3;       ///< rounds a burst-fire press fires
    static constexpr float kHealthKit = 100.0f;  ///< hit points one kit gives back
    static constexpr float kThrowSpeed = 14.0f;  ///< metres per second along the view
    static constexpr float kThrowLift = 3.0f;    ///< metres per second upward
    static constexpr float kCrouchHeight = 1.1f; ///< capsule height crouched, metres

    void start() override;
    /// Counters and kill check; then the player acts on the raised flags.
    void update() override;

    void TapClick();
    void OnSensClick();
    void OnContinue();
    void OnFirePress();
    void OnFireRelease();
    void fireSimple();
    void OnFire();
    void OnCrouch();
    void OnReload();
    void OnNext();
    void OnView();
    void OnGunView();
    /// Uses a health kit when ready and one is left.
    void OnHealth();
    /// Throws a grenade when ready and one is left.
    void OnGernade();
    void OnPause();
    void OnPauseResume();
    /// Resumes as OnPauseResume does.
    void OnPauseCross();
    /// To the main menu through the boot scene.
    void OnPauseQuit();
    /// To the level selection through the boot scene.
    void OnPauseRestart();
    // The win panel (game_controller_win.cpp).
    void OnWinRestart();
    /// Next level through the star gate, through the boot scene.
    void OnWinNext();
    void OnRate();
    void Later();

    Routine Waiter();
    Routine tapper();
    Routine Waiter1();
    Routine Waiter2();
    Routine winPanelScene();
    Routine rateUs();
    Routine star2Wait();
    Routine star3Wait();
    Routine waitListern();
    Routine waitLose();

    /// The player copy placed at start (empty outside 1..30 or once it is gone).
    GameObject* player() const { return player_.get(); }
    /// Where the run stands.
    LevelPhase phase() const { return phase_; }

    /// The name of an enemy's head location (a HitLocationReceiver's object).
    static constexpr char kHeadLocation[] = "Head";

    static void reflect(TypeBuilder<GameController>& t);

private:
    Ref<GameObject> player_;
    std::array<Ref<GameObject>, 3> pauseHud_;  // what pauseScreen() hides, taken at each use
    LevelPhase phase_ = LevelPhase::Loading;
    Connection enemyDamaged_, playerDied_;  // the kit's events, held as long as this lives
    int burstLeft_ = 0;        // rounds of the running burst still to fire
    bool crouched_ = false;
    float standingHeight_ = 0.0f;  // capsule height before crouching, metres

    bool spend(const char* key, const Ref<Text>& count);
    void placeLevel();
    void placePlayer(const GameObject* spawnPoint);
    void writeObjectives();
    void chooseFireMode();
    void showFireHud(bool shown);
    /// The view behind the pause and win panels: the interface camera takes "MainCamera".
    CameraTagSwap panelView() { return CameraTagSwap(world(), UICamera); }
    /// The pause panel over the player controls, the HUD and the minimap.
    LevelPause pauseScreen();
    void leave(bool toLevelSelection);
    void enterPhase(LevelPhase next);
    void listenToTheKit();
    void gradeAndPay();
    void recordPlayerHealth();
    FpsPlayer* playerCharacter() const;
    // game_controller_input.cpp: the player acts on the flags.
    void driveFire();
    void driveFlags();
    void toggleCrouch();
    void toggleZoom();
    void throwGrenade();
    void healPlayer();
    void nextWeapon();
};

}  // namespace qf

#pragma once
// The main menu's buttons and its settings panel. When the menu scene starts it fills the
// catalogue store, writes the first-run settings (music on, sound on, sensitivity 0.4)
// unless "oncer" already reads -1, applies sound and music, and shows the stored
// sensitivity on the slider. Its buttons open the level selection, the shop, the
// catalogue store's loadout, the settings and the exit confirmation, and open the privacy
// and store pages. Every button plays the click first; the slider and the loadout do not
// (the store plays its own).
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class SettingsStore;
class WeaponData;

class MainMenuUI : public Component {
public:
    Ref<GameObject> MainPanel1;      ///< back layer of the main menu panel
    Ref<GameObject> MainPanel2;      ///< front layer of the main menu panel
    Ref<GameObject> LevelPanel;      ///< the level selection panel
    Ref<GameObject> shopPanel;       ///< the armory shop panel
    Ref<GameObject> settingPanel;    ///< the settings panel
    Ref<GameObject> quitPanel;       ///< the exit confirmation panel
    Ref<GameObject> soundOnImage;    ///< toggle shown while sound is on (pressing it turns sound off)
    Ref<GameObject> soundOffImage;   ///< toggle shown while sound is off
    Ref<GameObject> musicOnImage;    ///< toggle shown while music is on
    Ref<GameObject> musicOffImage;   ///< toggle shown while music is off
    Ref<GameObject> backGroundMusic; ///< plays the menu music while shown
    Ref<Slider> slider;              ///< look sensitivity; its range is scene data
    Ref<GameObject> cam;             ///< its audio source plays the click
    std::string clickSound;          ///< clip of every main menu button
    Ref<WeaponData> weaponStore;     ///< the catalogue store, filled at start and opened by OnLoadout
    Ref<GameObject> spinPanel;       ///< the spin-wheel screen

    /// InitStore, the first-run settings, AdjustSound, the slider from "MouseSensitivity".
    void start() override;

    /// "Music" and "Sound" (exactly 1 = on) to the toggles, the music object and the volume.
    void AdjustSound();
    /// The chapters chosen ("MissionMode" := 0); main menu hidden, level selection shown.
    void OnPlay();
    /// The missions chosen ("MissionMode" := 1); main menu hidden, level selection shown.
    void OnMissions();
    /// Shop shown, main menu hidden.
    void OnShop();
    /// Main menu hidden, the catalogue store shown on its primary list, its way back leading
    /// to the main menu ("WeaponStore" := 0).
    void OnLoadout();
    /// Settings panel shown, the four toggles set from the keys (music and volume untouched).
    void OnSetting();
    /// Settings panel hidden.
    void crossSetting();
    /// "Sound" := 0 (the button shown while sound is on).
    void OnSoundOn();
    /// "Sound" := 1.
    void OnSoundOff();
    /// "Music" := 0 (the button shown while music is on).
    void OnMusicOn();
    /// "Music" := 1.
    void OnMusicOff();
    /// "MouseSensitivity" := the slider's value (its value-change binding; no click).
    void OnMouseSens();
    /// Main menu hidden, exit confirmation shown.
    void OnEXitGame();
    /// Quits the application; the host commits the store on the way out.
    void OnYesQuit();
    /// Both main menu layers shown, exit confirmation hidden.
    void OnNoQuit();
    /// Opens the privacy-policy page.
    void OnPriva();
    /// Opens the game's store page.
    void OnMoreGames();
    /// Opens the game's store page (the same address as OnMoreGames).
    void OnRateUs();
    /// Main menu hidden, the spin-wheel screen shown.
    void OnSpin();
    /// The spin-wheel screen hidden, the main menu shown.
    void OnSpinBack();

    static void reflect(TypeBuilder<MainMenuUI>& t);

private:
    void click() const;
    void setToggleImages(const SettingsStore& store);
    void showMainMenu(bool shown);
    void openLevelSelection(int flow);
};

}  // namespace qf

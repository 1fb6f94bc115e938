/*
 * Turns button presses into panel switches and stored settings. The store is the single source for
 * sound and music: a toggle writes its key and then calls AdjustSound, which derives the images,
 * the music object and the volume from the keys. Panels are switched by showing and hiding
 * objects, with the two main menu layers moved together by showMainMenu. At start the first-run
 * settings have to be written before anything is applied from them.
 */
#include "menu/main_menu_ui.hpp"

#include "menu/main_ui_controller.hpp"
#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

constexpr int kOn = 1;             // "Sound" and "Music": exactly 1 is on, anything else off
constexpr int kDefaultsWritten = -1;  // "oncer" once the first-run settings are in

/// One first-run setting: an int key or a float key and its value.
struct FirstRunSetting {
    const char* key;
    StoredKind kind;
    // Held as a float for both kinds; the int settings, -1 included, convert back exactly.
    float value;
};

// "oncer" goes last: a first start cut short writes them all again on the next one.
constexpr FirstRunSetting kFirstRunSettings[] = {
    {keys::kMusic, StoredKind::Int, 1.0f},
    {keys::kSound, StoredKind::Int, 1.0f},
    {keys::kMouseSensitivity, StoredKind::Float, 0.4f},
    {keys::kOncer, StoredKind::Int, static_cast<float>(kDefaultsWritten)},
};

// Writes in table order, which is what keeps "oncer" last.
void writeFirstRunSettings(SettingsStore& store) {
    for (const FirstRunSetting& setting : kFirstRunSettings) {
        if (setting.kind == StoredKind::Float) {
            store.setFloat(setting.key, setting.value);
        } else {
            store.setInt(setting.key, static_cast<int>(setting.value));
        }
    }
}

// Exactly one image of the pair is asked to show, so the player has one toggle to press.
void showPair(const Ref<GameObject>& onImage, const Ref<GameObject>& offImage, bool on) {
    setShown(onImage, on);
    setShown(offImage, !on);
}

}  // namespace

void MainMenuUI::start() {
    warnUnsetReferences(*this, {"weaponStore"});  // initCatalogueStore names it
    initCatalogueStore(*this, weaponStore, "weaponStore");
    SettingsStore& store = world().store();
    // This has to come before AdjustSound and the slider, which read the keys written here. Any
    // value but -1 rewrites all four settings, including ones the player has changed.
    if (store.getInt(keys::kOncer) != kDefaultsWritten) writeFirstRunSettings(store);
    AdjustSound();
    // Without notifying: showing the stored value must not write it back through OnMouseSens
    // (clamped to the slider's range, it could differ from what is stored).
    if (Slider* sensitivity = slider.get()) sensitivity->setValueWithoutNotify(store.getFloat(keys::kMouseSensitivity));
}

// Can be called at any time, as it only reads the keys. With "Music" 1 and "Sound" 0, the music
// object is shown and the volume is 0.
void MainMenuUI::AdjustSound() {
    const SettingsStore& store = world().store();
    const bool musicOn = store.getInt(keys::kMusic) == kOn;
    showPair(musicOnImage, musicOffImage, musicOn);
    setShown(backGroundMusic, musicOn);
    const bool soundOn = store.getInt(keys::kSound) == kOn;
    showPair(soundOnImage, soundOffImage, soundOn);
    world().audio().setVolume(soundOn ? 1.0f : 0.0f);
}

// Does the image half of AdjustSound, so opening the settings panel neither shows the music object
// again nor sets the volume.
void MainMenuUI::setToggleImages(const SettingsStore& store) {
    showPair(musicOnImage, musicOffImage, store.getInt(keys::kMusic) == kOn);
    showPair(soundOnImage, soundOffImage, store.getInt(keys::kSound) == kOn);
}

void MainMenuUI::showMainMenu(bool shown) {
    setShown(MainPanel1, shown);
    setShown(MainPanel2, shown);
}

void MainMenuUI::click() const { playClick(*this, cam, clickSound); }

void MainMenuUI::OnPlay() { openLevelSelection(keys::kChapterFlow); }

void MainMenuUI::OnMissions() { openLevelSelection(keys::kMissionFlow); }

void MainMenuUI::openLevelSelection(int flow) {
    click();
    // Stored before the panel is shown, so that whatever reads the flow as the panel appears finds
    // the new choice.
    world().store().setInt(keys::kMissionMode, flow);
    showMainMenu(false);
    setShown(LevelPanel, true);
}

void MainMenuUI::OnShop() {
    click();
    setShown(shopPanel, true);
    showMainMenu(false);
}

void MainMenuUI::OnLoadout() {
    // No click of its own: the store's OnPrimaryWeapons plays it, as it does for the
    // briefing's weapon buttons.
    WeaponData* store = weaponStore.get();
    // Checked before anything is hidden or stored, so that without a store the main menu stays on
    // screen.
    if (store == nullptr) {
        log::warning("MainMenuUI at {}: weaponStore is not set; the loadout cannot open", gameObject().path());
        return;
    }
    world().store().setInt(keys::kWeaponStore, 0);  // the store's way back leads here, not to a briefing
    showMainMenu(false);
    setShown(store->weaponBuy, true);
    // The store is filled again on each opening, and before OnPrimaryWeapons is asked for its
    // list.
    store->InitStore();
    store->OnPrimaryWeapons();
}

void MainMenuUI::OnSetting() {
    click();
    setShown(settingPanel, true);
    setToggleImages(world().store());
}

// The main menu layers need no call here, because OnSetting leaves them as they were.
void MainMenuUI::crossSetting() {
    click();
    setShown(settingPanel, false);
}

// Named after the state in which it is pressed, not the one it brings about. The click is
// requested before AdjustSound takes the volume to 0.
void MainMenuUI::OnSoundOn() {
    click();
    world().store().setInt(keys::kSound, 0);
    AdjustSound();
}

// The key has to be written before AdjustSound, which takes the new state from the store and not
// from an argument.
void MainMenuUI::OnSoundOff() {
    click();
    world().store().setInt(keys::kSound, 1);
    AdjustSound();
}

// AdjustSound hides the music object once the key reads 0; the volume follows "Sound" alone and
// keeps its value.
void MainMenuUI::OnMusicOn() {
    click();
    world().store().setInt(keys::kMusic, 0);
    AdjustSound();
}

void MainMenuUI::OnMusicOff() {
    click();
    world().store().setInt(keys::kMusic, 1);
    AdjustSound();
}

// Stores the value as it stands on the slider; without a slider the key keeps what it holds.
void MainMenuUI::OnMouseSens() {
    if (const Slider* sensitivity = slider.get()) world().store().setFloat(keys::kMouseSensitivity, sensitivity->value);
}

void MainMenuUI::OnEXitGame() {
    click();
    showMainMenu(false);
    setShown(quitPanel, true);
}

void MainMenuUI::OnYesQuit() {
    click();
    world().app().quit();
}

// Undoes OnEXitGame: the same two panels, each set the other way round.
void MainMenuUI::OnNoQuit() {
    click();
    showMainMenu(true);
    setShown(quitPanel, false);
}

void MainMenuUI::OnPriva() {
    click();
    world().app().openUrl(world().app().privacyPageUrl());
}

void MainMenuUI::OnMoreGames() {
    click();
    world().app().openUrl(world().app().storePageUrl());
}

void MainMenuUI::OnRateUs() {
    click();
    world().app().openUrl(world().app().storePageUrl());
}

void MainMenuUI::OnSpin() {
    click();
    showMainMenu(false);
    setShown(spinPanel, true);
}

// Gives back the main menu that OnSpin hid; leaving out either call would show both screens or
// neither.
void MainMenuUI::OnSpinBack() {
    click();
    setShown(spinPanel, false);
    showMainMenu(true);
}

void MainMenuUI::reflect(TypeBuilder<MainMenuUI>& t) {
    using M = MainMenuUI;
    t.field("MainPanel1", &M::MainPanel1).field("MainPanel2", &M::MainPanel2).field("LevelPanel", &M::LevelPanel);
    t.field("shopPanel", &M::shopPanel).field("settingPanel", &M::settingPanel).field("quitPanel", &M::quitPanel);
    t.field("soundOnImage", &M::soundOnImage).field("soundOffImage", &M::soundOffImage);
    t.field("musicOnImage", &M::musicOnImage).field("musicOffImage", &M::musicOffImage);
    t.field("backGroundMusic", &M::backGroundMusic).field("slider", &M::slider);
    t.field("cam", &M::cam).field("clickSound", &M::clickSound).field("weaponStore", &M::weaponStore);
    // Ops are registered under strings, the way LevelSelectionProgress binds "OnTile" by name, so
    // renaming one here also means changing the bindings that use it.
    t.op("AdjustSound", &M::AdjustSound).op("OnPlay", &M::OnPlay).op("OnMissions", &M::OnMissions);
    t.op("OnShop", &M::OnShop);
    t.op("OnLoadout", &M::OnLoadout).op("OnSetting", &M::OnSetting).op("crossSetting", &M::crossSetting);
    t.op("OnSoundOn", &M::OnSoundOn).op("OnSoundOff", &M::OnSoundOff);
    t.op("OnMusicOn", &M::OnMusicOn).op("OnMusicOff", &M::OnMusicOff).op("OnMouseSens", &M::OnMouseSens);
    t.op("OnEXitGame", &M::OnEXitGame).op("OnYesQuit", &M::OnYesQuit).op("OnNoQuit", &M::OnNoQuit);
    t.op("OnPriva", &M::OnPriva).op("OnMoreGames", &M::OnMoreGames).op("OnRateUs", &M::OnRateUs);
    t.field("spinPanel", &M::spinPanel).op("OnSpin", &M::OnSpin).op("OnSpinBack", &M::OnSpinBack);
}

}  // namespace qf

/*
 * Picks the first panel of the menu scene from two stored keys. start() fills the catalogue store,
 * restores the time scale and reads "InGame"; on a return from a level it passes to
 * openLevelSelection, which turns to the page given by "Chapter". Both keys act as one-time
 * messages and are reset once used, so a later menu start does not repeat them.
 */
#include "menu/main_ui_controller.hpp"

#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

constexpr int kBackFromLevel = 1;  // "InGame" exactly 1; any other value opens the main menu
constexpr int kMiddlePage = 2;     // "Chapter" of levels 11..20
constexpr int kLastPage = 3;       // "Chapter" of levels 21..30

}  // namespace

// Shared by the start methods of MainUIController and MainMenuUI. The field argument serves the
// log text alone, which is why both callers leave that field out of their own unset-reference
// warning.
void initCatalogueStore(Component& caller, const Ref<WeaponData>& store, const char* field) {
    WeaponData* data = store.get();
    if (data == nullptr) {
        log::warning("{} at {}: {} is not set; the catalogue store is not filled", caller.typeName(),
                     caller.gameObject().path(), field);
        return;
    }
    caller.world().guarded(*data, "InitStore", [data] { data->InitStore(); });
}

void MainUIController::start() {
    warnUnsetReferences(*this, {"weaponStoreInit"});  // initCatalogueStore names it
    initCatalogueStore(*this, weaponStoreInit, "weaponStoreInit");
    // A level may have been left with time stopped, and the loading wait runs in scaled time.
    world().setTimeScale(1.0f);
    SettingsStore& store = world().store();
    if (store.getInt(keys::kInGame) != kBackFromLevel) {
        setShown(Main1, true);
        setShown(Main2, true);
        return;
    }
    // Cleared before the panel opens; if it stayed 1, each later menu start would skip the main
    // menu.
    store.setInt(keys::kInGame, 0);
    openLevelSelection();
}

void MainUIController::openLevelSelection() {
    setShown(Main1, false);
    setShown(Main2, false);
    setShown(LevelPanel, true);
    SettingsStore& store = world().store();
    // The branches below hide page 1 and no other page, so they rely on the scene starting with
    // page 1 shown and the rest hidden.
    const int chapter = store.getInt(keys::kChapter);
    if (chapter == kLastPage) {
        setShown(chapter1, false);
        setShown(chapter3, true);
        setShown(left, true);
        setShown(right, true);
    } else if (chapter == kMiddlePage) {
        setShown(chapter1, false);
        setShown(chapter2, true);
        setShown(left, true);
    } else {
        return;  // page 1 or an odd value: the page the scene shows, and "Chapter" kept (1 stays 1)
    }
    // Reached for 2 and 3 alone. A stored 2 opens levels 11..20 and becomes 0, so the next return
    // keeps the scene's own page unless "Chapter" is written again.
    store.setInt(keys::kChapter, 0);
}

void MainUIController::reflect(TypeBuilder<MainUIController>& t) {
    using M = MainUIController;
    t.field("Main1", &M::Main1).field("Main2", &M::Main2).field("LevelPanel", &M::LevelPanel);
    t.field("chapter1", &M::chapter1).field("chapter2", &M::chapter2).field("chapter3", &M::chapter3);
    t.field("left", &M::left).field("right", &M::right).field("weaponStoreInit", &M::weaponStoreInit);
}

}  // namespace qf

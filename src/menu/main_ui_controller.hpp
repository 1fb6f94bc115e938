#pragma once
// Decides, when the menu scene starts, which panel the player sees: the main menu, or,
// coming back from a level ("InGame" exactly 1, cleared at once), the level selection on
// the page named by "Chapter" (2 or 3, then cleared; any other value keeps the page the
// scene shows and leaves "Chapter" alone). It also fills the catalogue store first, so its
// file exists, and sets the time scale to 1 for the menu's waits.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class WeaponData;

class MainUIController : public Component {
public:
    Ref<GameObject> Main1;       ///< back layer of the main menu panel
    Ref<GameObject> Main2;       ///< front layer of the main menu panel
    Ref<GameObject> LevelPanel;  ///< the level selection panel
    Ref<GameObject> chapter1;    ///< level selection page of levels 1..10
    Ref<GameObject> chapter2;    ///< page of levels 11..20
    Ref<GameObject> chapter3;    ///< page of levels 21..30
    Ref<GameObject> left;        ///< the level selection's left arrow
    Ref<GameObject> right;       ///< the level selection's right arrow
    Ref<WeaponData> weaponStoreInit;  ///< the catalogue store, filled at start

    /// InitStore on the store, time scale := 1, then the main menu or the level selection.
    void start() override;

    static void reflect(TypeBuilder<MainUIController>& t);

private:
    void openLevelSelection();
};

/// Runs the catalogue store's InitStore inside the failure guard, so that a broken store
/// cannot stop the menu start that called it; an empty reference is logged.
void initCatalogueStore(Component& caller, const Ref<WeaponData>& store, const char* field);

}  // namespace qf

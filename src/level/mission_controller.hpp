#pragma once
// The mission briefing panel of the menu scene: the mission's number, objective and gold
// reward, the player's gold and the pictures of the weapon equipped in each list of the
// catalogue file. From it the player starts the level (through the loading screen), goes
// back to the level selection, or opens the catalogue-backed store on either list; the
// store's back button returns here and the briefing is filled again.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"
#include "state/weapon_records.hpp"

namespace qf {

class WeaponData;

class MissionController : public Component {
public:
    Ref<GameObject> missionPanel;   ///< the briefing panel itself
    Ref<GameObject> levelPanel;     ///< the level selection panel
    Ref<GameObject> loadingPanel;   ///< the loading screen
    Ref<GameObject> LoadingCont;    ///< carries the loading-screen controller
    Ref<GameObject> weaponStore;    ///< the object carrying the catalogue-backed store
    Ref<Text> gold, missionNumber, objective, goldReward;
    std::vector<Ref<GameObject>> primaryWeapon;    ///< entry i: picture of rifle entry i
    std::vector<Ref<GameObject>> secondaryWeapon;  ///< entry i: picture of shot-weapon entry i
    std::string clickSound;
    Ref<GameObject> cam;            ///< the object tagged "MainCamera", found at each ShowBriefing
    WeaponAbstract weapons;         ///< the catalogue as last read from the file
    int levelNumber = 0, primaryNumber = 0, secondaryNumber = 0;

    /// Fills the panel each time it is shown (the first time included).
    void onEnable() override;
    /// gold := "gold".
    void update() override;

    /// Reads the catalogue file, shows the equipped picture of each list (and hides the
    /// others), finds the click object, shows the gold and the mission texts.
    void ShowBriefing();
    /// Click; briefing hidden; loading screen and its controller shown.
    void OnStart();
    /// Click; level selection shown, briefing hidden.
    void OnBack();
    /// "WeaponStore" := 1; briefing hidden; the store shown on its primary list.
    void OnWeaponSelectionP();
    /// The same on the secondary list.
    void OnWeaponSelectionS();

    static void reflect(TypeBuilder<MissionController>& t);

private:
    void click() const;
    WeaponData* openStore();
    bool readCatalogue();
};

/// The index of the last equipped entry of `list`, or `previous` when none is equipped.
int lastEquippedIndex(const std::vector<Weapons>& list, int previous);

}  // namespace qf

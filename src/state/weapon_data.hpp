#pragma once
// The catalogue-backed weapon store's catalogue: `WeaponData` owns the weapon catalogue,
// loads it from "Weapons.xml" (or the built-in text on a first run) and saves it back, and
// chooses the persistent directory the file lives in. The store screens work on the
// catalogue through catalogue() and mutableCatalogue() and call SaveFile and LoadFile.
//
// The same component is the catalogue-backed weapon store screen: two lists of three entries
// (the catalogue's rifles and shot weapons), unlocking for gold after a confirmation dialog,
// and equipping. Its operations live in armory/weapon_data_store.cpp (view) and
// armory/weapon_data_unlock.cpp (equip and unlock); every change is saved and read back.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"
#include "state/catalogue_sources.hpp"
#include "state/weapon_records.hpp"

namespace qf {

class Files;
class SettingsStore;
class UpdateGold;

class WeaponData : public Component {
public:
    /// Builds the catalogue from the file under "persistent", or from the built-in text on a
    /// first run (then chooses the directory, stores it and writes the file, unless a sound
    /// catalogue is there already: that one is used). A damaged file is kept aside and the
    /// catalogue starts again from the built-in text; an unreadable one is left alone. A
    /// failure is logged, stops the load there and leaves the catalogue as it was.
    void LoadFile();
    /// Replaces the file under "persistent" with the catalogue; a failure is logged.
    void SaveFile();

    /// The catalogue as last loaded or changed.
    const WeaponAbstract& catalogue() const { return weapons; }
    /// The catalogue, for the store screens to change before SaveFile.
    WeaponAbstract& mutableCatalogue() { return weapons; }

    // The persistent directory, probed once per process for each data directory and device
    // root (a later game over another data directory probes again). Phone storage paths
    // resolve under Files::deviceRoot(); with no device root they are absent and nothing is
    // touched.
    /// The chosen directory: the first candidate, or none.
    static std::optional<std::string> persistentDataPath(const Files& files);
    /// The candidates in order (internal, external, platform default), computed on first use.
    static const std::vector<std::string>& persistentDataPaths(const Files& files);
    /// The platform default inside the editor or when not playing; else the phone's app
    /// directory on shared storage, then in internal storage; none if neither is usable.
    static std::optional<std::string> persistentDataPathInternal(const Files& files);
    /// None inside the editor or when not playing; else the first usable memory card.
    static std::optional<std::string> persistentDataPathExternal(const Files& files);
    /// "/" + components joined by "/", under the device root: made if its parent exists,
    /// returned if writable; none otherwise (a failure is logged).
    static std::optional<std::string> GetPersistentDataPath(const Files& files,
                                                            const std::vector<std::string>& components);
    /// True when a file with a random name can be made and removed in the directory.
    static bool IsDirectoryWritable(const std::string& path);
    /// Forgets the candidate list so that the next use probes again (tests).
    static void resetPersistentDataPaths();

    // ---- The store screen (scene references; an empty one is skipped) ----
    Ref<GameObject> weaponBuy;         ///< the store itself
    Ref<GameObject> backMain;          ///< menu panel shown when leaving to the menu
    Ref<GameObject> frontMain;         ///< menu panel shown when leaving to the menu
    Ref<GameObject> missionSelection;  ///< the mission briefing panel (runs ShowBriefing)
    Ref<GameObject> weaponsMain;       ///< the list area
    Ref<GameObject> permissionPanel;   ///< the confirmation dialog
    Ref<Text> permissionText;          ///< its question
    Ref<GameObject> goldPanel;         ///< offers more gold when the balance is below a price
    Ref<GameObject> primaryButton, primaryButtonP;      ///< primary tab, plain and pressed
    Ref<GameObject> secondaryButton, secondaryButtonP;  ///< secondary tab, plain and pressed
    Ref<GameObject> weaponModelsP, weaponModelsSe;      ///< model groups of the two lists
    Ref<GameObject> primaryBottom, secondaryBottom;     ///< the two bottom lists
    Ref<Text> gunName, gunPrice;                        ///< the selected entry's name and price
    Ref<GameObject> buy, equip, equiped;                ///< detail buttons; equiped replaces equip
    std::vector<Ref<GameObject>> riflesModel, rifleHightLight;      ///< per primary entry (index 0 = entry 1)
    std::vector<Ref<GameObject>> ShotGunModels, shotGunHighLight;   ///< per secondary entry
    std::vector<Ref<Text>> rifleNames, riflePower;                  ///< primary bottom list texts, 3
    std::vector<Ref<GameObject>> rifleOwned, rifleLocked, rifleEquiped;  ///< primary bottom list marks, 3
    std::vector<Ref<Text>> shotGunNames, shotGunPower;                   ///< secondary bottom list texts, 3
    std::vector<Ref<GameObject>> shotGunOwned, shotGunLocked, shotGunEquiped;  ///< secondary marks, 3
    Ref<Text> goldCount;       ///< the balance, redrawn every frame while the store is shown
    Ref<GameObject> cam;       ///< the object whose audio source plays `clickSound`
    std::string clickSound;    ///< clip played once per button press
    Ref<UpdateGold> updater;   ///< the gold displays, redrawn after gold is spent

    int weaponNumber = 0;  ///< the selected entry, 1..3; 0 before the first selection
    int weaponType = 0;    ///< 1 primary list, 2 secondary list; 0 before the first selection
    int weaponPrice = 0;   ///< gold, the price shown in the last confirmation dialog

    /// The store's own start: InitStore once more.
    void start() override;
    /// goldCount := "gold" while `weaponBuy` is shown.
    void update() override;

    /// LoadFile, UpdateWeaponStore, then primary entry 1 selected (without a click: no button was pressed).
    void InitStore();
    /// goldCount := "gold", then InitBottom.
    void UpdateWeaponStore();
    /// Names, powers and the owned, locked and equipped marks of both bottom lists.
    void InitBottom();
    /// After an unlock: equip shown, equiped and buy hidden.
    void WeaponStateUpdation();
    /// Click; primary tab, list area shown, primary entry 1 selected (with its own click).
    void OnPrimaryWeapons();
    /// Click; secondary tab, list area shown, secondary entry 1 selected (with its own click).
    void OnSecondaryWeapons();
    /// 1 primary tab, 2 secondary tab, 3 or 4 neither; anything else does nothing.
    void TurnWeaponType(int type);
    /// Click; select primary entry 1..3 (detail view, model, highlight).
    void OnRifle1();
    void OnRifle2();
    void OnRifle3();
    /// Click; select secondary entry 1..3.
    void OnShotGun1();
    void OnShotGun2();
    void OnShotGun3();
    /// Shows the primary model and highlight of entry `number` alone (none outside the lists).
    void RifleNumber(int number);
    /// Shows the secondary model and highlight of entry `number` alone.
    void ShotGunNumber(int number);
    /// Click; the selected entry becomes the one equipped entry of its list; saved and read back.
    void OnEquip();
    /// Clears the equipped flag of every other entry of the selected list; equiped shown.
    void OnResetEquip();
    /// Click; the dialog for the selected entry's price, or the gold panel when gold is short.
    void OnBuyWeapon();
    /// Click; unlocks the dialog's entry for weaponPrice gold; saved and read back.
    void OnYesPermission();
    /// Click; closes the dialog.
    void OnNoPermission();
    /// Click; back to the mission briefing ("WeaponStore" 1, then 0) or to the menu.
    void OnBack();
    /// weaponType.
    int ActiveWeaponType() const { return weaponType; }
    /// weaponNumber.
    int ActiveWeaponNumber() const { return weaponNumber; }

    static void reflect(TypeBuilder<WeaponData>& t);

private:
    void loadChosenFile(SettingsStore& store);
    void firstLoad(SettingsStore& store);
    void restartFromBuiltIn(const std::filesystem::path& file, const std::string& problem);

    // The store screen (armory/).
    static void reflectStore(TypeBuilder<WeaponData>& t);
    void selectEntry(int type, int number);
    Weapons* selectedEntry();
    std::vector<Weapons>* selectedList();
    void playClick() const;
    bool unlockSelected();

    WeaponAbstract weapons;
    bool lastSaveSucceeded_ = false;  // the last SaveFile wrote the file
    // The entry the confirmation dialog was opened for (type, number); 0 when none is open.
    int permissionType = 0;
    int permissionNumber = 0;
};

}  // namespace qf

#pragma once
// The weapon shop: the armory's main panel, with a rifle tab, a sniper tab and a package
// tab. Every weapon but the two owned from the start has a buy button; every weapon has an
// upgrade button that opens the upgrade screen on it and an equip button with an equipped
// state. The package tab sells two bundles. The shop shows the cash and gold balances and
// opens the panels that offer more cash, gold or energy. Ownership, levels and the loadout
// live in the stored keys; the buttons are redrawn from them every frame while the shop is
// shown, and every purchase and equip writes its keys at once.
//
// Equipping here fills the slots by what the slot already holds, not by kind: on a fresh
// install a rifle goes to "PrimaryWeapon", then a sniper replaces it there, then the rifle
// goes to "SecondaryWeapon"; from then on each kind keeps replacing its own slot. The
// upgrade screen's rule differs (rifles primary, snipers secondary) and level play accepts
// a rifle in either slot.
//
// A package grants its two weapons and consumables but never lowers a stat level the
// player already has: each stat of its weapons is raised to at least the starting level.
//
// Put this component on the shop's panel (`weaponBuyPanel`) or inside it: its start is the
// shop's first showing and its update runs while the shop is shown.
#include <cstddef>
#include <string>
#include <vector>

#include "armory/weapon_model.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class WeaponController : public Component {
public:
    // Panels (set by scene data).
    Ref<GameObject> weaponBuyPanel;    ///< the shop itself
    Ref<GameObject> RupgradePanel;     ///< shown to open the upgrade screen
    Ref<GameObject> weaponUpgrade;     ///< hidden when coming back from the upgrade screen
    Ref<GameObject> main1, main2, mainS;  ///< main menu panels shown on leaving
    Ref<GameObject> missionSelection;  ///< the mission briefing, shown on leaving when it opened the shop
    Ref<GameObject> cashPanel, goldPanel, energyPanel;  ///< panels that offer more of each currency
    Ref<GameObject> rewardedPanel;     ///< the package reward popup
    Ref<GameObject> fresher, elite;    ///< the popup's two variants
    Ref<GameObject> particles;         ///< celebration effect while the reward is collected

    // Tabs: contents and the matching selected-tab highlights (`sniper2` is a highlight, not a key).
    Ref<GameObject> rifles, snipers, packages;
    Ref<GameObject> rifles2, sniper2, packages2;

    // Per-weapon buttons.
    std::vector<Ref<GameObject>> rifleBuy, rifleUpgrade;    ///< 4 each: weapons 2..5 (index 0 is weapon 2)
    std::vector<Ref<GameObject>> sniperBuy, sniperUpgrade;  ///< 4 each: weapons 7..10
    std::vector<Ref<GameObject>> rifleEquip, rifleEquiped;    ///< 5 each: weapons 1..5 (index 0 is weapon 1)
    std::vector<Ref<GameObject>> sniperEquip, sniperEquiped;  ///< 5 each: weapons 6..10

    Ref<Text> cash, gold;     ///< balances
    std::string clickSound;   ///< clip played first by every button (on `cam`'s audio source)
    std::string bonusSound;   ///< clip of a completed weapon purchase and of collecting a package

    // Work fields.
    Ref<GameObject> cam;  ///< the object tagged "MainCamera", found at start
    int primaryNum = 0;   ///< the slot value the last equip read

    /// First showing: finds the camera, shows the balances, redraws the buttons.
    void start() override;
    /// Redraws the buttons from the slots and ownership keys, then the balances.
    void update() override;
    /// A collect wait cut short by hiding the shop still closes the popup and its effect.
    void onDisable() override;

    /// Tabs: show one tab's content and highlight, hide the other two of each.
    void OnRifle();
    void OnSniper();
    void OnPackages();

    /// Buy weapon 2..5 / 7..10: pay, own it at its starting levels; short: open the currency's panel.
    void Rifle2Buy();
    void Rifle3Buy();
    void Rifle4Buy();
    void Rifle5Buy();
    void Sniper2Buy();
    void Sniper3Buy();
    void Sniper4Buy();
    void Sniper5Buy();

    /// Open the upgrade screen on rifle N (weapon N) / sniper N (weapon 5 + N) through "Rifle".
    void Rifle1Upgrade();
    void Rifle2Upgrade();
    void Rifle3Upgrade();
    void Rifle4Upgrade();
    void Rifle5Upgrade();
    void Sniper1Upgrade();
    void Sniper2Upgrade();
    void Sniper3Upgrade();
    void Sniper4Upgrade();
    void Sniper5Upgrade();

    /// Equip rifle N: to "SecondaryWeapon" when "PrimaryWeapon" holds a sniper, else to "PrimaryWeapon".
    void OnEquipRifle1();
    void OnEquipRifle2();
    void OnEquipRifle3();
    void OnEquipRifle4();
    void OnEquipRifle5();
    /// Equip sniper N: to "SecondaryWeapon" when it holds a sniper, else to "PrimaryWeapon".
    void OnEquipSniper1();
    void OnEquipSniper2();
    void OnEquipSniper3();
    void OnEquipSniper4();
    void OnEquipSniper5();

    /// 120 gold: weapons 2 and 7, 10 grenades, 10 health kits; short: open `goldPanel`.
    void FresherPackage();
    /// 300 gold: weapons 5 and 10, 30 grenades, 30 health kits; short: open `goldPanel`.
    void LuxuryPackage();
    /// The popup's collect button: bonus sound, celebration, popup closed 1 s later.
    void BigCollection();
    /// Waits 1 s of scaled time, then hides `rewardedPanel` and `particles`.
    Routine BigBuy();

    /// Open the panel that offers more cash / gold / energy.
    void OnCashBuy();
    void OnGoldBuy();
    void OnEnergy();

    /// Leave the shop: back to the mission briefing when "WeaponStore" is 1 (cleared), else to the main menu.
    void OnBackBuy();
    /// Back from the upgrade screen: shows the shop, hides `weaponUpgrade`.
    void OnBackUpgrade();

    static void reflect(TypeBuilder<WeaponController>& t);

private:
    /// The four per-weapon button lists.
    enum class ButtonRole { Buy, Upgrade, Equip, Equiped };

    void playOnCamera(const std::string& clip);
    void playClick() { playOnCamera(clickSound); }
    void showBalances();
    void refreshButtons();
    /// Weapon w's entry of a button list, or nullptr (weapons 1 and 6 have no buy or upgrade entry).
    GameObject* button(ButtonRole role, int weaponNumber) const;
    /// Shows weapon w's equip button or its equipped state, by whether a slot holds w.
    void showEquipState(int weaponNumber);
    /// Shows `weaponNumber` as equipped and every other owned weapon of its kind as not.
    void markEquipped(int weaponNumber);
    void selectTab(std::size_t tab);
    void openUpgrade(int weaponNumber);
    void equip(int weaponNumber);
    void buyWeapon(int weaponNumber);
    void buyPackage(PackageKind package);
    void showShortOf(Currency currency);
    void warnShortLists() const;

    bool collecting_ = false;  // BigBuy is waiting to close the popup
};

}  // namespace qf

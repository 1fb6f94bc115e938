#pragma once
// The upgrade screen: one owned armory weapon at a time (the number in "Rifle"), with its
// name and type, four stat levels as bars and texts, its equip state and the price of the
// next step of the selected stat. The player buys that step, equips the weapon, browses to
// the neighbouring owned weapon of the same kind, opens the panels that sell more currency
// and goes back to the shop. The only state kept here is which stat panel is shown (that
// panel's own active flag is the selection); everything else is redrawn from the stored
// keys every frame, and every purchase and equip writes its keys at once.
//
// Put this component on the screen's panel (`weaponUpPanel`) or inside it: its start is the
// screen's first showing and its update runs while the screen is shown.
#include <string>

#include "armory/weapon_model.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class WeaponUpgradation : public Component {
public:
    // Scene references (set by scene data).
    Ref<Text> cashCount, goldCount;                          ///< balances
    Ref<Text> GunName, gunType;                              ///< display name and type text
    Ref<Text> damageRate, burstRate, bulletsRate, rangeRate;  ///< level texts ("3/5")
    Ref<Text> goldRate, cashRate;                            ///< price texts; their objects are hidden too
    Ref<Image> damageBar, burstBar, bulletsBar, rangeBar;    ///< level bars (fill fraction)
    Ref<GameObject> damageP, burstP, bulletsP, rangeP;       ///< stat panels; the shown one is selected
    Ref<GameObject> canDamage, canBurst, canBullets, canRange;  ///< upgrade-available markers
    Ref<GameObject> buyUpgrade;     ///< the upgrade button with its price
    Ref<GameObject> fullyUpgraded;  ///< the sign shown instead of it
    Ref<GameObject> gold, cash;     ///< currency icons beside the price
    Ref<GameObject> left, right;    ///< browse arrows
    Ref<GameObject> equip, equiped; ///< equip button and the equipped state shown instead
    Ref<GameObject> cashBuy, goldBuy;  ///< panels that offer more cash or gold
    Ref<GameObject> weaponUpPanel;     ///< this screen
    Ref<GameObject> weaponBuyPanel;    ///< the weapon shop
    Ref<GameObject> particleEffect;    ///< shown for 0.28 s after a purchase
    std::string clickSound;            ///< clip played once per button press on `cam`'s audio source

    // Work fields.
    Ref<GameObject> cam;  ///< the object tagged "MainCamera", found at start
    bool bought = false;  ///< result of the last ownership test; cleared right after use
    int gunNumber = 0;    ///< weapon number after browsing or equipping
    int primaryNum = 0;   ///< "PrimaryWeapon" as OnEquip read it

    /// First showing: finds the camera, resets the price area, writes every sniper's burst
    /// level 1, shows the balances and draws the weapon in "Rifle" if it is owned.
    void start() override;
    /// Balances, all markers shown, then the weapon in "Rifle" redrawn if it is owned.
    void update() override;
    /// The particle routine dies with the screen; the effect must not stay on for the next visit.
    void onDisable() override;

    /// Select a stat: shows its panel alone and the price of its next step (no click sound).
    void OnDamage();
    void OnBurst();
    void OnBullets();
    void OnRange();
    /// Buys the next step of the selected stat, or opens `cashBuy` when the balance is short.
    void OnUpgrade();
    /// Rifles go to "PrimaryWeapon", snipers to "SecondaryWeapon"; the other slot stays.
    void OnEquip();
    /// Browse to weapon "Rifle" - 1 / + 1; an unowned one only hides the arrow pressed.
    void OnLeft();
    void OnRight();
    /// Back to the weapon shop.
    void OnBack();
    /// Opens the panel that offers more cash / gold.
    void CashBuy();
    void GoldBuy();
    /// No effect (no click either).
    void OnCashAd();

    /// True when the weapon in "Rifle" is owned; the result is also left in `bought`.
    bool isBought();
    /// Redraws name, type, arrows, equip state, maximum markers, bars and texts of the weapon
    /// in "Rifle", then the selected stat's price.
    void RefreshWeaponView();
    /// Re-runs the selector of the first shown stat panel (burst, damage, bullets, range).
    void RefreshSelectedStat();
    /// Waits 0.28 s of scaled time, then hides `particleEffect`.
    Routine waitParticle();

    static void reflect(TypeBuilder<WeaponUpgradation>& t);

private:
    void playClick();
    void showBalances();
    /// The common selector: panel, price area, price of (weapon, stat, level).
    void selectStat(WeaponStat stat);
    /// Shows one currency's icon and price text and hides the other's.
    void showCurrency(Currency currency);
    void showFullyUpgraded();
    void drawLevels(int weaponNumber);
    void drawMaximumMarkers(int weaponNumber);
    void browse(int step, const Ref<GameObject>& arrow);
    /// The stat whose panel is shown, testing in `order`; false when none is.
    bool selectedStat(const WeaponStat (&order)[4], WeaponStat& stat) const;
};

}  // namespace qf

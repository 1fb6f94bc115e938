/*
 * Drives the upgrade screen from the stored keys: a button handler changes a key, and the drawing
 * methods read the keys again to show the result. The weapon is whatever number "Rifle" holds, and
 * the selected stat is whichever stat panel is active, so neither is cached between calls. Each
 * update resets the upgrade markers and, for an owned weapon, runs RefreshWeaponView, which ends
 * by re-selecting the stat to set the price area. Prices, level limits and ownership come from the
 * weapon model, and a purchase takes the money before it raises the level.
 */
#include "armory/weapon_upgradation.hpp"

#include <array>
#include <string>

#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kParticleTime = 0.28;  // scaled seconds the purchase effect stays
constexpr char kMainCameraTag[] = "MainCamera";

using Self = WeaponUpgradation;

// The scene parts of one stat, in WeaponStat order (damage, burst, bullets, range).
struct StatParts {
    WeaponStat stat;
    // Pointers to members rather than to objects, so one constant table serves any instance; a
    // method applies them with this->*.
    Ref<GameObject> Self::*panel;
    Ref<GameObject> Self::*marker;
    Ref<Image> Self::*bar;
    Ref<Text> Self::*rate;
};

// The row order is part of the contract: partsOf uses the enum value as an index, so a row moved
// out of WeaponStat order would pair a stat with another stat's panel.
constexpr std::array<StatParts, 4> kStatParts = {{
    {WeaponStat::Damage, &Self::damageP, &Self::canDamage, &Self::damageBar, &Self::damageRate},
    {WeaponStat::BurstFire, &Self::burstP, &Self::canBurst, &Self::burstBar, &Self::burstRate},
    {WeaponStat::Bullets, &Self::bulletsP, &Self::canBullets, &Self::bulletsBar, &Self::bulletsRate},
    {WeaponStat::Range, &Self::rangeP, &Self::canRange, &Self::rangeBar, &Self::rangeRate},
}};

// The frame refresh re-selects burst first; a purchase looks for damage first. The two orders
// only differ when scene data shows more than one stat panel.
constexpr WeaponStat kRefreshOrder[4] = {WeaponStat::BurstFire, WeaponStat::Damage, WeaponStat::Bullets,
                                         WeaponStat::Range};
// If the damage and burst panels are both active, OnUpgrade buys damage while a refresh selects
// burst. selectStat then leaves one panel shown, so the two orders agree again after the first
// refresh.
constexpr WeaponStat kPurchaseOrder[4] = {WeaponStat::Damage, WeaponStat::BurstFire, WeaponStat::Bullets,
                                          WeaponStat::Range};

const StatParts& partsOf(WeaponStat stat) { return kStatParts[static_cast<std::size_t>(stat)]; }

// A price text's own object is hidden with its currency icon.
void setTextShown(const Ref<Text>& label, bool shown) {
    if (Text* text = label.get()) text->gameObject().setActive(shown);
}

void setText(const Ref<Text>& label, const std::string& value) {
    if (Text* text = label.get()) text->text = value;
}

void setFill(const Ref<Image>& bar, float fraction) {
    if (Image* image = bar.get()) image->fillAmount = fraction;
}

bool firstOfKind(int n) { return n == 1 || n == kWeaponsPerKind + 1; }
bool lastOfKind(int n) { return n == kWeaponsPerKind || n == kWeaponCount; }

}  // namespace

void WeaponUpgradation::start() {
    cam = Ref<GameObject>(world().findWithTag(kMainCameraTag));
    if (!cam) log::warning("{}: WeaponUpgradation: no object tagged \"MainCamera\"; buttons stay silent",
                           gameObject().path());
    bought = false;
    // A neutral price area and right arrow for the case where the weapon in "Rifle" is not owned;
    // for an owned one RefreshWeaponView below decides them again.
    setShown(buyUpgrade, true);
    setShown(fullyUpgraded, false);
    setShown(right, true);
    // Snipers fire one shot at a time: their burst level is 1 by definition.
    for (int k = 1; k <= kWeaponsPerKind; ++k) {
        // The key can be dereferenced unchecked because k = 1..5 gives weapons 6..10, all inside
        // statKey's range.
        world().store().setInt(*statKey(kWeaponsPerKind + k, WeaponStat::BurstFire), 1);
    }
    showBalances();
    if (isBought()) {
        bought = false;
        RefreshWeaponView();
    }
}

void WeaponUpgradation::update() {
    showBalances();
    // drawMaximumMarkers only hides markers, so they must all be shown first. Without this, a
    // marker hidden for a fully upgraded stat would stay hidden after browsing to a weapon that
    // can still be upgraded.
    for (const StatParts& parts : kStatParts) setShown(this->*parts.marker, true);
    // For a weapon that is not owned nothing more is drawn, and the name, bars and price stay as
    // they last were.
    if (isBought()) {
        bought = false;
        RefreshWeaponView();
    }
}

void WeaponUpgradation::onDisable() { setShown(particleEffect, false); }

bool WeaponUpgradation::isBought() {
    bought = ownership(world().store(), world().store().getInt(keys::kRifle));
    return bought;
}

void WeaponUpgradation::RefreshWeaponView() {
    const SettingsStore& store = world().store();
    const int n = store.getInt(keys::kRifle);
    const auto info = weaponInfo(n);
    if (!info) return;  // only reached through a direct call: the frame refresh tests ownership first
    setText(GunName, std::string(info->name));
    setText(gunType, std::string(info->typeText));
    // Browsing stays within one kind: the first and last of each kind have no arrow outward.
    setShown(left, !firstOfKind(n) && ownership(store, n - 1));
    // Ownership alone is not enough here: weapon 6 is always owned, so rifle 5 would get an arrow
    // leading into the snipers. For weapon 2 the arrow depends only on whether weapon 3 is owned.
    setShown(right, !lastOfKind(n) && ownership(store, n + 1));
    // Both slots can be compared without asking for the kind, since rifle numbers 1..5 and sniper
    // numbers 6..10 never overlap.
    const bool isEquipped = store.getInt(keys::kPrimaryWeapon) == n || store.getInt(keys::kSecondaryWeapon) == n;
    setShown(equiped, isEquipped);
    setShown(equip, !isEquipped);
    drawMaximumMarkers(n);
    drawLevels(n);
    // Must come last: drawMaximumMarkers may have put up the fully upgraded sign for a stat that
    // is not selected, and re-selecting sets the price area for the selected one.
    RefreshSelectedStat();
}

void WeaponUpgradation::drawMaximumMarkers(int n) {
    if (isSniper(n)) setShown(canBurst, false);
    for (const StatParts& parts : kStatParts) {
        // A sniper's burst is fixed, not upgraded to its maximum: it hides the marker above only.
        if (parts.stat == WeaponStat::BurstFire && isSniper(n)) continue;
        // Level 5 counts as the maximum for damage, bullets and range, and level 1 for a rifle's
        // burst.
        if (readStatLevel(world().store(), n, parts.stat) != maxLevel(n, parts.stat)) continue;
        setShown(this->*parts.marker, false);
        // Provisional, as it fires for whichever stat is at its maximum. It lasts only when no
        // stat panel is active, because then RefreshSelectedStat selects nothing.
        showFullyUpgraded();
    }
}

void WeaponUpgradation::drawLevels(int n) {
    for (const StatParts& parts : kStatParts) {
        const int level = readStatLevel(world().store(), n, parts.stat);
        // Damage at level 3 gives a fill of 0.6 and the text "3/5"; a sniper's burst gives a full
        // bar and "1/1" whatever level is passed.
        setFill(this->*parts.bar, statFill(n, parts.stat, level));
        setText(this->*parts.rate, statText(n, parts.stat, level));
    }
}

void WeaponUpgradation::RefreshSelectedStat() {
    WeaponStat stat{};
    // Selecting the already selected stat again is how the price follows a changed level or
    // weapon. With no active panel the price area is left alone.
    if (selectedStat(kRefreshOrder, stat)) selectStat(stat);
}

// The array is taken by reference with its size, so an order that does not have four entries will
// not compile. `stat` is written only when the result is true.
bool WeaponUpgradation::selectedStat(const WeaponStat (&order)[4], WeaponStat& stat) const {
    for (WeaponStat candidate : order) {
        // The panel's own flag is the selection; it holds also while the screen itself is hidden.
        const GameObject* panel = (this->*partsOf(candidate).panel).get();
        // An unset panel reference is passed over like a hidden panel.
        if (panel != nullptr && panel->activeSelf()) {
            stat = candidate;
            return true;
        }
    }
    return false;
}

void WeaponUpgradation::OnDamage() { selectStat(WeaponStat::Damage); }
void WeaponUpgradation::OnBurst() { selectStat(WeaponStat::BurstFire); }
void WeaponUpgradation::OnBullets() { selectStat(WeaponStat::Bullets); }
void WeaponUpgradation::OnRange() { selectStat(WeaponStat::Range); }

void WeaponUpgradation::selectStat(WeaponStat stat) {
    // The panel flags change even when "Rifle" holds no valid weapon number, so the selection
    // itself is kept; only the pricing below is skipped then.
    for (const StatParts& parts : kStatParts) setShown(this->*parts.panel, parts.stat == stat);
    // Undoes an earlier showFullyUpgraded, which would otherwise carry over from a maxed stat to
    // one that still has a step to sell.
    setShown(buyUpgrade, true);
    setShown(fullyUpgraded, false);
    const int n = world().store().getInt(keys::kRifle);
    if (!isWeaponNumber(n)) return;
    // The rifle's burst step is always gold, so its icons are set before the level is known;
    // at level 1 the gold text keeps whatever price it showed last.
    if (stat == WeaponStat::BurstFire && isRifle(n)) showCurrency(Currency::Gold);
    // No price means no step is left: damage at level 4 still has one, damage at level 5 does not,
    // and a sniper's burst never has. Those cases show the sign in place of the button.
    if (const auto price = upgradePrice(n, stat, readStatLevel(world().store(), n, stat))) {
        showCurrency(price->currency);
        // Only the visible currency's text is written; the hidden one keeps its old number until
        // that currency is shown again.
        setText(price->currency == Currency::Gold ? goldRate : cashRate, std::to_string(price->amount));
    } else {
        showFullyUpgraded();
    }
}

void WeaponUpgradation::showCurrency(Currency currency) {
    const bool inGold = currency == Currency::Gold;
    setShown(gold, inGold);
    setTextShown(goldRate, inGold);
    setShown(cash, !inGold);
    setTextShown(cashRate, !inGold);
}

void WeaponUpgradation::showFullyUpgraded() {
    setShown(buyUpgrade, false);
    setShown(fullyUpgraded, true);
}

// Checks run in the order ownership, selection, price, balance, and the first that fails decides
// what the player sees. The redraw at the end runs after a refusal too.
void WeaponUpgradation::OnUpgrade() {
    playClick();
    SettingsStore& store = world().store();
    const int n = store.getInt(keys::kRifle);
    WeaponStat stat{};
    // A weapon that is not owned sells nothing: its purchase would overwrite the step bought.
    if (!ownership(store, n)) {
        if (isWeaponNumber(n)) log::warning("WeaponUpgradation: weapon {} in \"Rifle\" is not owned; no upgrade sold", n);
    } else if (selectedStat(kPurchaseOrder, stat)) {
        // The level is read once, so the price paid and the level stored belong to the same step:
        // from level 2 the player pays for 2 to 3 and 3 is stored.
        const int level = readStatLevel(store, n, stat);
        if (const auto price = upgradePrice(n, stat, level)) {
            // spend writes nothing when the balance is short, so the level may be raised only
            // after it returns true.
            if (spend(store, *price)) {
                store.setInt(*statKey(n, stat), level + 1);
                setShown(particleEffect, true);
                startRoutine(waitParticle());
            } else {
                setShown(cashBuy, true);  // also for a gold price: the screen has one shortfall panel
            }
        } else {
            showFullyUpgraded();
        }
    }
    // Shows the new level at once instead of on the next update; the re-selection below then
    // prices the step after it, or shows the sign if that was the last.
    if (isWeaponNumber(n)) drawLevels(n);
    RefreshSelectedStat();
}

Routine WeaponUpgradation::waitParticle() {
    co_await waitSeconds(kParticleTime);
    setShown(particleEffect, false);
}

void WeaponUpgradation::OnEquip() {
    playClick();
    SettingsStore& store = world().store();
    // Read before the slot is written, so after equipping a rifle this holds the number that was
    // in the slot before.
    primaryNum = store.getInt(keys::kPrimaryWeapon);
    gunNumber = store.getInt(keys::kRifle);
    // A slot must only ever hold a weapon the player owns; an odd "Rifle" would empty or spoil it.
    if (!ownership(store, gunNumber)) {
        log::warning("WeaponUpgradation: \"Rifle\" is {}, not an owned weapon; nothing equipped", gunNumber);
        return;
    }
    store.setInt(isRifle(gunNumber) ? keys::kPrimaryWeapon : keys::kSecondaryWeapon, gunNumber);
    setShown(equiped, true);
    setShown(equip, false);
}

void WeaponUpgradation::OnLeft() { browse(-1, left); }
void WeaponUpgradation::OnRight() { browse(+1, right); }

void WeaponUpgradation::browse(int step, const Ref<GameObject>& arrow) {
    playClick();
    setShown(buyUpgrade, true);
    setShown(fullyUpgraded, false);
    SettingsStore& store = world().store();
    gunNumber = store.getInt(keys::kRifle) + step;
    // Stored before the ownership test because isBought and RefreshWeaponView read the number from
    // "Rifle", not from gunNumber.
    store.setInt(keys::kRifle, gunNumber);
    if (isBought()) {
        bought = false;
        RefreshWeaponView();
    } else {
        bought = false;
        setShown(arrow, false);
    }
}

void WeaponUpgradation::OnBack() {
    playClick();
    setShown(weaponUpPanel, false);
    setShown(weaponBuyPanel, true);
}

void WeaponUpgradation::CashBuy() {
    playClick();
    setShown(cashBuy, true);
}

void WeaponUpgradation::GoldBuy() {
    playClick();
    setShown(goldBuy, true);
}

void WeaponUpgradation::OnCashAd() {}

void WeaponUpgradation::playClick() {
    // With no camera or no audio source the click is skipped, and the button's action still goes
    // ahead.
    GameObject* camera = cam.get();
    if (camera == nullptr) return;
    if (AudioSource* source = camera->getComponent<AudioSource>()) source->playOneShot(clickSound);
}

// Called from start and update, not from OnUpgrade, so the balance after a purchase appears with
// the next update.
void WeaponUpgradation::showBalances() {
    setText(cashCount, std::to_string(world().store().getInt(keys::kCash)));
    setText(goldCount, std::to_string(world().store().getInt(keys::kGold)));
}

void WeaponUpgradation::reflect(TypeBuilder<WeaponUpgradation>& t) {
    t.field("cashCount", &Self::cashCount).field("goldCount", &Self::goldCount);
    t.field("GunName", &Self::GunName).field("gunType", &Self::gunType);
    t.field("damageRate", &Self::damageRate).field("burstRate", &Self::burstRate);
    t.field("bulletsRate", &Self::bulletsRate).field("rangeRate", &Self::rangeRate);
    t.field("goldRate", &Self::goldRate).field("cashRate", &Self::cashRate);
    t.field("damageBar", &Self::damageBar).field("burstBar", &Self::burstBar);
    t.field("bulletsBar", &Self::bulletsBar).field("rangeBar", &Self::rangeBar);
    t.field("damageP", &Self::damageP).field("burstP", &Self::burstP);
    t.field("bulletsP", &Self::bulletsP).field("rangeP", &Self::rangeP);
    t.field("canDamage", &Self::canDamage).field("canBurst", &Self::canBurst);
    t.field("canBullets", &Self::canBullets).field("canRange", &Self::canRange);
    t.field("buyUpgrade", &Self::buyUpgrade).field("fullyUpgraded", &Self::fullyUpgraded);
    t.field("gold", &Self::gold).field("cash", &Self::cash);
    t.field("left", &Self::left).field("right", &Self::right);
    t.field("equip", &Self::equip).field("equiped", &Self::equiped);
    t.field("cashBuy", &Self::cashBuy).field("goldBuy", &Self::goldBuy);
    t.field("weaponUpPanel", &Self::weaponUpPanel).field("weaponBuyPanel", &Self::weaponBuyPanel);
    t.field("particleEffect", &Self::particleEffect).field("clickSound", &Self::clickSound);
    t.field("cam", &Self::cam).field("bought", &Self::bought);
    t.field("gunNumber", &Self::gunNumber).field("primaryNum", &Self::primaryNum);
    t.op("OnDamage", &Self::OnDamage).op("OnBurst", &Self::OnBurst);
    t.op("OnBullets", &Self::OnBullets).op("OnRange", &Self::OnRange);
    t.op("OnUpgrade", &Self::OnUpgrade).op("OnEquip", &Self::OnEquip);
    t.op("OnLeft", &Self::OnLeft).op("OnRight", &Self::OnRight).op("OnBack", &Self::OnBack);
    t.op("CashBuy", &Self::CashBuy).op("GoldBuy", &Self::GoldBuy).op("OnCashAd", &Self::OnCashAd);
    // Both refreshes can be run by name without the ownership test that update makes, which is why
    // RefreshWeaponView checks the weapon number itself.
    t.op("RefreshWeaponView", &Self::RefreshWeaponView).op("RefreshSelectedStat", &Self::RefreshSelectedStat);
    t.routine("waitParticle", &Self::waitParticle);
}

}  // namespace qf

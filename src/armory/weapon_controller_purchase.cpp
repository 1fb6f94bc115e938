// The weapon shop's sales: single weapons for cash or gold, and the two packages with
// their reward popup.
#include "armory/weapon_controller.hpp"
#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kCollectTime = 1.0;  // scaled seconds the reward popup stays after collecting

void own(SettingsStore& store, int weaponNumber) {
    if (const auto key = keys::ownershipKey(weaponNumber)) store.setInt(*key, 1);
}

}  // namespace

void WeaponController::Rifle2Buy() { buyWeapon(2); }
void WeaponController::Rifle3Buy() { buyWeapon(3); }
void WeaponController::Rifle4Buy() { buyWeapon(4); }
void WeaponController::Rifle5Buy() { buyWeapon(5); }
void WeaponController::Sniper2Buy() { buyWeapon(kWeaponsPerKind + 2); }
void WeaponController::Sniper3Buy() { buyWeapon(kWeaponsPerKind + 3); }
void WeaponController::Sniper4Buy() { buyWeapon(kWeaponsPerKind + 4); }
void WeaponController::Sniper5Buy() { buyWeapon(kWeaponsPerKind + 5); }

void WeaponController::buyWeapon(int weaponNumber) {
    playClick();
    const auto price = purchasePrice(weaponNumber);
    if (!price) {
        log::error("{}: WeaponController: weapon {} is not for sale", gameObject().path(), weaponNumber);
        return;
    }
    SettingsStore& store = world().store();
    // Owned already (a button left shown, a scripted press): charging again would also reset
    // the weapon's bought upgrades, so the purchase does nothing.
    if (const auto owned = keys::ownershipKey(weaponNumber); owned && store.getInt(*owned) == 1) return;
    if (!spend(store, *price)) {
        showShortOf(price->currency);
        return;
    }
    playOnCamera(bonusSound);
    setShown(button(ButtonRole::Buy, weaponNumber), false);
    setShown(button(ButtonRole::Upgrade, weaponNumber), true);
    own(store, weaponNumber);
    writeStartingLevels(store, weaponNumber);
    setShown(button(ButtonRole::Equip, weaponNumber), true);
}

void WeaponController::showShortOf(Currency currency) {
    setShown(currency == Currency::Gold ? goldPanel : cashPanel, true);
}

void WeaponController::FresherPackage() { buyPackage(PackageKind::Fresher); }
void WeaponController::LuxuryPackage() { buyPackage(PackageKind::Luxury); }

void WeaponController::buyPackage(PackageKind package) {
    playClick();
    const PackageDeal deal = packageDeal(package);
    SettingsStore& store = world().store();
    if (!spend(store, Price{Currency::Gold, deal.gold})) {
        showShortOf(Currency::Gold);
        return;
    }
    currency::add(store, keys::kGernade, deal.grenades);
    currency::add(store, keys::kHealth, deal.healthKits);
    // Granting a weapon the player already upgraded must not take the bought levels away.
    for (int weaponNumber : {deal.rifle, deal.sniper}) {
        own(store, weaponNumber);
        raiseToStartingLevels(store, weaponNumber);
    }
    // The buttons follow on the next refresh; the popup says which package it was.
    const bool fresh = package == PackageKind::Fresher;
    setShown(fresher, fresh);
    setShown(elite, !fresh);
    setShown(rewardedPanel, true);
}

void WeaponController::BigCollection() {
    playOnCamera(bonusSound);
    setShown(particles, true);
    startRoutine(BigBuy());
}

Routine WeaponController::BigBuy() {
    collecting_ = true;
    co_await waitSeconds(kCollectTime);
    collecting_ = false;
    setShown(rewardedPanel, false);
    setShown(particles, false);
}

}  // namespace qf

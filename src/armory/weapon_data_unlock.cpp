// The catalogue-backed weapon store's changes: equipping the selected entry and unlocking it
// for gold after the confirmation dialog. Each change is saved to the catalogue file and read
// back at once, so the catalogue in memory always mirrors the file.
#include <fmt/format.h>

#include "menu/screen_glue.hpp"
#include "menu/update_gold.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

bool isListType(int type) { return type == 1 || type == 2; }

}  // namespace

void WeaponData::OnEquip() {
    playClick();
    if (!isListType(weaponType)) return;
    Weapons* entry = selectedEntry();
    if (entry == nullptr) {
        log::warning("weapon store: no catalogue entry {} to equip in list {}", weaponNumber, weaponType);
        return;
    }
    entry->equiped = true;
    OnResetEquip();
    SaveFile();
    LoadFile();
    UpdateWeaponStore();
}

void WeaponData::OnResetEquip() {
    std::vector<Weapons>* list = selectedList();
    if (list == nullptr) return;
    // Over the whole list, not only the entries with a model: one equipped entry per list is
    // what the briefing and the level's loadout rely on. The other list is left alone.
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (static_cast<int>(i) + 1 != weaponNumber) (*list)[i].equiped = false;
    }
    if (selectedEntry() != nullptr) {
        setShown(equip, false);
        setShown(equiped, true);
    }
}

void WeaponData::OnBuyWeapon() {
    playClick();
    if (!isListType(weaponType)) return;
    const Weapons* entry = selectedEntry();
    if (entry == nullptr) {
        log::warning("weapon store: no catalogue entry {} to unlock in list {}", weaponNumber, weaponType);
        return;
    }
    if (entry->buy) return;  // owned already: nothing to unlock, nothing to charge
    if (entry->price < 0) {
        log::warning("weapon store: catalogue entry {} of list {} has the price {}; it is not offered",
                     weaponNumber, weaponType, entry->price);
        return;
    }
    weaponPrice = entry->price;
    if (world().store().getInt(keys::kGold) < weaponPrice) {
        setShown(goldPanel, true);  // offers more gold; nothing is written
        return;
    }
    permissionType = weaponType;
    permissionNumber = weaponNumber;
    setShown(permissionPanel, true);
    if (Text* text = permissionText.get()) text->text = fmt::format("Want to unlock weapon by {} Gold", weaponPrice);
}

void WeaponData::OnNoPermission() {
    playClick();
    setShown(permissionPanel, false);
    permissionType = permissionNumber = 0;
}

void WeaponData::OnYesPermission() {
    playClick();
    const bool dialogForSelection =
        permissionType != 0 && permissionType == weaponType && permissionNumber == weaponNumber;
    permissionType = permissionNumber = 0;
    setShown(permissionPanel, false);
    if (!dialogForSelection) {
        // The selection changed under the dialog (or none was open): its price belongs to
        // another entry, so nothing is taken and nothing unlocked.
        log::warning("weapon store: the confirmation is not for the selected entry; nothing is unlocked");
        return;
    }
    if (world().store().getInt(keys::kGold) < weaponPrice) {
        setShown(goldPanel, true);
        return;
    }
    if (!unlockSelected()) {
        log::error("weapon store: entry {} of list {} could not be saved as bought; no gold was taken",
                   weaponNumber, weaponType);
    }
}

bool WeaponData::unlockSelected() {
    Weapons* entry = selectedEntry();
    if (entry == nullptr) return false;
    const Weapons before = *entry;
    entry->price = 0;
    entry->buy = true;
    SaveFile();
    LoadFile();
    // The gold goes only for an unlock the file now holds: a failed save reads the old
    // file (or the built-in text) back, and the player keeps both the gold and the offer.
    // A file that cannot be read is not read back either: the entry is put back by hand.
    if (!lastSaveSucceeded_) {
        if (Weapons* kept = selectedEntry(); kept != nullptr && kept->buy && !before.buy) *kept = before;
    }
    const Weapons* saved = selectedEntry();
    const bool recorded = lastSaveSucceeded_ && saved != nullptr && saved->buy;
    if (recorded) {
        SettingsStore& store = world().store();
        currency::add(store, keys::kGold, -weaponPrice);
        if (UpdateGold* displays = updater.get()) displays->UpdatingGold();
    }
    UpdateWeaponStore();
    if (recorded) {
        WeaponStateUpdation();
    } else {
        selectEntry(weaponType, weaponNumber);
    }
    return recorded;
}

}  // namespace qf

/*
 * Runs the weapon shop screen: its tabs, equip and upgrade buttons, currency panels and balances.
 * Ownership, equipped slots, cash and gold are read from the settings store, and update repaints
 * buttons and balances from it every frame, so a change made anywhere shows up without a
 * notification. Operations play a click, then write the store or switch panels. button() links a
 * weapon number and a role to an object in the scene's lists, and the refresh and equip code goes
 * through it.
 */
#include "armory/weapon_controller.hpp"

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

constexpr char kMainCameraTag[] = "MainCamera";

using Self = WeaponController;
using ButtonList = std::vector<Ref<GameObject>> Self::*;

// The button lists of one kind. The equip lists start at the kind's first weapon, the buy
// and upgrade lists one later (the first weapon of each kind is never bought).
struct KindButtons {
    ButtonList buy, upgrade, equip, equiped;
};

// Index 0 is rifles and index 1 is snipers; button() depends on this order.
constexpr std::array<KindButtons, 2> kKindButtons = {{
    {&Self::rifleBuy, &Self::rifleUpgrade, &Self::rifleEquip, &Self::rifleEquiped},
    {&Self::sniperBuy, &Self::sniperUpgrade, &Self::sniperEquip, &Self::sniperEquiped},
}};

// Tab k: its content and its selected-tab highlight (rifles, snipers, packages).
struct Tab {
    Ref<GameObject> Self::*content;
    Ref<GameObject> Self::*highlight;
};

// The position in this table is the tab number that OnRifle, OnSniper and OnPackages pass to
// selectTab.
constexpr std::array<Tab, 3> kTabs = {{
    {&Self::rifles, &Self::rifles2},
    {&Self::snipers, &Self::sniper2},
    {&Self::packages, &Self::packages2},
}};

// A label that is not assigned is skipped, so a scene may leave out a balance.
void setText(const Ref<Text>& label, int value) {
    if (Text* text = label.get()) text->text = std::to_string(value);
}

// The first weapon number of the weapon's kind: 1 for rifles, 6 for snipers.
int firstOfKind(int weaponNumber) { return isSniper(weaponNumber) ? kWeaponsPerKind + 1 : 1; }

// Looks at both slots because equip can put a rifle in the secondary slot or a sniper in the
// primary one. A slot never written reads as 0, which matches no weapon.
bool slotHolds(const SettingsStore& store, int weaponNumber) {
    return store.getInt(keys::kPrimaryWeapon) == weaponNumber || store.getInt(keys::kSecondaryWeapon) == weaponNumber;
}

}  // namespace

// A camera already assigned in `cam` is kept when the tag search finds nothing; the warning
// appears only if both are missing. The first refresh happens here so the screen is right before
// the first update.
void WeaponController::start() {
    if (GameObject* tagged = world().findWithTag(kMainCameraTag)) cam = Ref<GameObject>(tagged);
    if (!cam) log::warning("{}: WeaponController: no object tagged \"MainCamera\"; buttons stay silent",
                           gameObject().path());
    warnShortLists();
    showBalances();
    refreshButtons();
}

// Repaints from the store each frame instead of tracking what changed, so any button state set
// elsewhere for an owned weapon lasts only until the next update.
void WeaponController::update() {
    refreshButtons();
    showBalances();
}

// Does nothing unless a collection is under way. Clearing the flag first marks it as finished, so
// hiding the shop again does not repeat the cleanup.
void WeaponController::onDisable() {
    // Hiding the shop stops BigBuy; finish its work so the popup is not left open.
    if (!collecting_) return;
    collecting_ = false;
    setShown(rewardedPanel, false);
    setShown(particles, false);
}

void WeaponController::refreshButtons() {
    const SettingsStore& store = world().store();
    // A weapon that is not owned keeps the buttons the scene gives it.
    for (int w = 1; w <= kWeaponCount; ++w) {
        if (!ownership(store, w)) continue;
        // Weapons 1 and 6 have no buy or upgrade entry in the lists, so only their equip buttons
        // are updated.
        if (w != firstOfKind(w)) {
            setShown(button(ButtonRole::Buy, w), false);
            setShown(button(ButtonRole::Upgrade, w), true);
        }
        showEquipState(w);
    }
}

// Turns a weapon number into a list position. Weapon 8 is the third sniper: its kind starts at 6,
// so the equip index is 2 and Equip gives sniperEquip[2], while Buy gives sniperBuy[1] because
// that list begins with weapon 7. Returns null when there is no such button.
GameObject* WeaponController::button(ButtonRole role, int weaponNumber) const {
    if (!isWeaponNumber(weaponNumber)) return nullptr;
    const KindButtons& lists = kKindButtons[isSniper(weaponNumber) ? 1 : 0];
    const int equipIndex = weaponNumber - firstOfKind(weaponNumber);
    ButtonList list = lists.equiped;
    int index = equipIndex;
    switch (role) {
        case ButtonRole::Buy: list = lists.buy; index = equipIndex - 1; break;
        case ButtonRole::Upgrade: list = lists.upgrade; index = equipIndex - 1; break;
        case ButtonRole::Equip: list = lists.equip; break;
        case ButtonRole::Equiped: break;
    }
    const std::vector<Ref<GameObject>>& entries = this->*list;
    // The index is -1 when Buy or Upgrade is asked for the first weapon of a kind; a list shorter
    // than expected is caught by the second test. The sign is tested first, as the cast would turn
    // -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

// Exactly one of the two buttons is meant to be visible, so both are set from the same flag.
void WeaponController::showEquipState(int weaponNumber) {
    const bool equipped = slotHolds(world().store(), weaponNumber);
    setShown(button(ButtonRole::Equip, weaponNumber), !equipped);
    setShown(button(ButtonRole::Equiped, weaponNumber), equipped);
}

void WeaponController::showBalances() {
    setText(cash, world().store().getInt(keys::kCash));
    setText(gold, world().store().getInt(keys::kGold));
}

// Looks the camera up again while `cam` is empty, and stays silent if there is still none. A
// camera without an audio source is logged on every attempt.
void WeaponController::playOnCamera(const std::string& clip) {
    // An operation can come before the shop's first showing (it is bound on other screens too).
    if (!cam) cam = Ref<GameObject>(world().findWithTag(kMainCameraTag));
    GameObject* camera = cam.get();
    if (camera == nullptr) return;
    if (AudioSource* source = camera->getComponent<AudioSource>()) {
        source->playOneShot(clip);
    } else {
        log::warning("{}: WeaponController: the camera has no audio source for \"{}\"", camera->path(), clip);
    }
}

// Takes the expected lengths from the minCount values declared in reflect, so a changed minimum
// there changes this check too. It only reports; button() is what copes with the short list.
void WeaponController::warnShortLists() const {
    for (const FieldInfo& field : type().fields) {
        // The kind must be tested before std::get below, which expects the value to hold an object
        // list. Lists without a minimum are not checked.
        if (field.kind != FieldKind::ObjectList || field.minCount == 0) continue;
        const FieldValue value = field.get(*this);
        const std::size_t count = std::get<std::vector<Ref<GameObject>>>(value).size();
        if (count < field.minCount) {
            log::warning("{}: WeaponController.{} has {} entries, needs {}; the missing buttons are left alone",
                         gameObject().path(), field.name, count, field.minCount);
        }
    }
}

// Tabs.

void WeaponController::OnRifle() {
    playClick();
    selectTab(0);
}
void WeaponController::OnSniper() {
    playClick();
    selectTab(1);
}
void WeaponController::OnPackages() {
    playClick();
    selectTab(2);
}

// Shows the chosen tab, then hides the two others and skips its own index, so the result does not
// depend on which tab was open before. `tab` must be a valid index into kTabs.
void WeaponController::selectTab(std::size_t tab) {
    setShown(this->*kTabs[tab].highlight, true);
    setShown(this->*kTabs[tab].content, true);
    for (std::size_t other = 0; other < kTabs.size(); ++other) {
        if (other == tab) continue;
        setShown(this->*kTabs[other].highlight, false);
        setShown(this->*kTabs[other].content, false);
    }
}

// Upgrade screen.

void WeaponController::Rifle1Upgrade() { openUpgrade(1); }
void WeaponController::Rifle2Upgrade() { openUpgrade(2); }
void WeaponController::Rifle3Upgrade() { openUpgrade(3); }
void WeaponController::Rifle4Upgrade() { openUpgrade(4); }
void WeaponController::Rifle5Upgrade() { openUpgrade(5); }
// Sniper numbers continue after the rifles: with five weapons per kind, Sniper1 is weapon 6 and
// Sniper5 is weapon 10.
void WeaponController::Sniper1Upgrade() { openUpgrade(kWeaponsPerKind + 1); }
void WeaponController::Sniper2Upgrade() { openUpgrade(kWeaponsPerKind + 2); }
void WeaponController::Sniper3Upgrade() { openUpgrade(kWeaponsPerKind + 3); }
void WeaponController::Sniper4Upgrade() { openUpgrade(kWeaponsPerKind + 4); }
void WeaponController::Sniper5Upgrade() { openUpgrade(kWeaponsPerKind + 5); }

// Leaves the chosen weapon's number in the store under kRifle, for snipers as well: Sniper3Upgrade
// writes 8. The number is written before the panel is shown, so it is already there for anything
// that reads it on opening.
void WeaponController::openUpgrade(int weaponNumber) {
    playClick();
    world().store().setInt(keys::kRifle, weaponNumber);
    setShown(RupgradePanel, true);
    setShown(weaponBuyPanel, false);
}

void WeaponController::OnBackUpgrade() {
    playClick();
    setShown(weaponBuyPanel, true);
    setShown(weaponUpgrade, false);
}

// Equipping.

void WeaponController::OnEquipRifle1() { equip(1); }
void WeaponController::OnEquipRifle2() { equip(2); }
void WeaponController::OnEquipRifle3() { equip(3); }
void WeaponController::OnEquipRifle4() { equip(4); }
void WeaponController::OnEquipRifle5() { equip(5); }
void WeaponController::OnEquipSniper1() { equip(kWeaponsPerKind + 1); }
void WeaponController::OnEquipSniper2() { equip(kWeaponsPerKind + 2); }
void WeaponController::OnEquipSniper3() { equip(kWeaponsPerKind + 3); }
void WeaponController::OnEquipSniper4() { equip(kWeaponsPerKind + 4); }
void WeaponController::OnEquipSniper5() { equip(kWeaponsPerKind + 5); }

// Chooses the slot from what the looked-up one holds. With weapon 7 in the primary slot, equipping
// rifle 2 reads 7, which is above 5, so 2 goes to the secondary slot and 7 stays. With the primary
// slot empty or holding a rifle, 2 goes to the primary slot.
void WeaponController::equip(int weaponNumber) {
    playClick();
    SettingsStore& store = world().store();
    // A rifle looks at the primary slot, a sniper at the secondary one; either way a sniper
    // found there sends the weapon to the secondary slot, anything else to the primary.
    primaryNum = store.getInt(isRifle(weaponNumber) ? keys::kPrimaryWeapon : keys::kSecondaryWeapon);
    markEquipped(weaponNumber);
    store.setInt(primaryNum > kWeaponsPerKind ? keys::kSecondaryWeapon : keys::kPrimaryWeapon, weaponNumber);
}

// Switches the buttons at once, for the weapon's own kind only. The next update then repaints
// owned weapons from the slots, so the store has the last word.
void WeaponController::markEquipped(int weaponNumber) {
    const int first = firstOfKind(weaponNumber);
    // Covers weapons 1 to 5 for a rifle and 6 to 10 for a sniper.
    for (int w = first; w < first + kWeaponsPerKind; ++w) {
        const bool chosen = w == weaponNumber;
        // Weapons not owned keep the buttons the scene gives them, the same rule as in
        // refreshButtons.
        if (!chosen && !ownership(world().store(), w)) continue;
        setShown(button(ButtonRole::Equip, w), !chosen);
        setShown(button(ButtonRole::Equiped, w), chosen);
    }
}

// Currency panels and leaving.

void WeaponController::OnCashBuy() {
    playClick();
    setShown(cashPanel, true);
}
void WeaponController::OnGoldBuy() {
    playClick();
    setShown(goldPanel, true);
}
void WeaponController::OnEnergy() {
    playClick();
    setShown(energyPanel, true);
}

void WeaponController::OnBackBuy() {
    playClick();
    SettingsStore& store = world().store();
    // A stored 1 sends the player back to mission selection. It is reset to 0 so that the next way
    // back leads to the main menu unless the value is set again, and the early return leaves the
    // main menu objects untouched.
    if (store.getInt(keys::kWeaponStore) == 1) {
        store.setInt(keys::kWeaponStore, 0);
        setShown(missionSelection, true);
        setShown(weaponBuyPanel, false);
        return;
    }
    playClick();  // the way to the main menu clicks twice
    setShown(weaponBuyPanel, false);
    setShown(main1, true);
    setShown(main2, true);
    setShown(mainS, true);
}

// Declares the fields and operations under the names they are reached by; a new operation has to
// be added here as well as in the class.
void WeaponController::reflect(TypeBuilder<WeaponController>& t) {
    t.field("weaponBuyPanel", &Self::weaponBuyPanel).field("RupgradePanel", &Self::RupgradePanel);
    t.field("weaponUpgrade", &Self::weaponUpgrade).field("main1", &Self::main1).field("main2", &Self::main2);
    t.field("mainS", &Self::mainS).field("missionSelection", &Self::missionSelection);
    t.field("cashPanel", &Self::cashPanel).field("goldPanel", &Self::goldPanel);
    t.field("energyPanel", &Self::energyPanel).field("rewardedPanel", &Self::rewardedPanel);
    t.field("fresher", &Self::fresher).field("elite", &Self::elite).field("particles", &Self::particles);
    t.field("rifles", &Self::rifles).field("snipers", &Self::snipers).field("packages", &Self::packages);
    t.field("rifles2", &Self::rifles2).field("sniper2", &Self::sniper2).field("packages2", &Self::packages2);
    // Four entries, not five: the first weapon of each kind has no buy or upgrade button.
    // warnShortLists reads these minimums, and the equip lists below ask for all five.
    t.field("rifleBuy", &Self::rifleBuy).minCount(4).field("rifleUpgrade", &Self::rifleUpgrade).minCount(4);
    t.field("sniperBuy", &Self::sniperBuy).minCount(4).field("sniperUpgrade", &Self::sniperUpgrade).minCount(4);
    t.field("rifleEquip", &Self::rifleEquip).minCount(5).field("rifleEquiped", &Self::rifleEquiped).minCount(5);
    t.field("sniperEquip", &Self::sniperEquip).minCount(5).field("sniperEquiped", &Self::sniperEquiped).minCount(5);
    t.field("cash", &Self::cash).field("gold", &Self::gold);
    t.field("clickSound", &Self::clickSound).field("bonusSound", &Self::bonusSound);
    t.field("cam", &Self::cam).field("primaryNum", &Self::primaryNum);

    t.op("OnRifle", &Self::OnRifle).op("OnSniper", &Self::OnSniper).op("OnPackages", &Self::OnPackages);
    t.op("Rifle2Buy", &Self::Rifle2Buy).op("Rifle3Buy", &Self::Rifle3Buy);
    t.op("Rifle4Buy", &Self::Rifle4Buy).op("Rifle5Buy", &Self::Rifle5Buy);
    t.op("Sniper2Buy", &Self::Sniper2Buy).op("Sniper3Buy", &Self::Sniper3Buy);
    t.op("Sniper4Buy", &Self::Sniper4Buy).op("Sniper5Buy", &Self::Sniper5Buy);
    t.op("Rifle1Upgrade", &Self::Rifle1Upgrade).op("Rifle2Upgrade", &Self::Rifle2Upgrade);
    t.op("Rifle3Upgrade", &Self::Rifle3Upgrade).op("Rifle4Upgrade", &Self::Rifle4Upgrade);
    t.op("Rifle5Upgrade", &Self::Rifle5Upgrade).op("Sniper1Upgrade", &Self::Sniper1Upgrade);
    t.op("Sniper2Upgrade", &Self::Sniper2Upgrade).op("Sniper3Upgrade", &Self::Sniper3Upgrade);
    t.op("Sniper4Upgrade", &Self::Sniper4Upgrade).op("Sniper5Upgrade", &Self::Sniper5Upgrade);
    t.op("OnEquipRifle1", &Self::OnEquipRifle1).op("OnEquipRifle2", &Self::OnEquipRifle2);
    t.op("OnEquipRifle3", &Self::OnEquipRifle3).op("OnEquipRifle4", &Self::OnEquipRifle4);
    t.op("OnEquipRifle5", &Self::OnEquipRifle5).op("OnEquipSniper1", &Self::OnEquipSniper1);
    t.op("OnEquipSniper2", &Self::OnEquipSniper2).op("OnEquipSniper3", &Self::OnEquipSniper3);
    t.op("OnEquipSniper4", &Self::OnEquipSniper4).op("OnEquipSniper5", &Self::OnEquipSniper5);
    t.op("FresherPackage", &Self::FresherPackage).op("LuxuryPackage", &Self::LuxuryPackage);
    // BigBuy is registered as a routine rather than a plain operation, unlike BigCollection beside
    // it.
    t.op("BigCollection", &Self::BigCollection).routine("BigBuy", &Self::BigBuy);
    t.op("OnCashBuy", &Self::OnCashBuy).op("OnGoldBuy", &Self::OnGoldBuy).op("OnEnergy", &Self::OnEnergy);
    t.op("OnBackBuy", &Self::OnBackBuy).op("OnBackUpgrade", &Self::OnBackUpgrade);
}

}  // namespace qf

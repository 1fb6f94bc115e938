// The catalogue-backed weapon store's view: start and refresh, the two tabs, the selection of
// an entry with its model and highlight, and the way back. Equipping and unlocking are in
// weapon_data_unlock.cpp; the catalogue's load and save in state/weapon_data.cpp.
#include <array>
#include <string>

#include "menu/screen_glue.hpp"
#include "menu/update_gold.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

// The same numbers serve as `weaponType` and as the first two types of TurnWeaponType, and the
// equip and unlock operations accept a `weaponType` of 1 or 2 alone, so these values must stay in
// step with both.
constexpr int kPrimaryList = 1;
constexpr int kSecondaryList = 2;
constexpr std::size_t kListEntries = 3;  // entries each bottom list shows

// TurnWeaponType: which of the eight tab objects are shown, per type 1..4, in the order
// primaryButton, primaryButtonP, secondaryButton, secondaryButtonP, weaponModelsP,
// weaponModelsSe, primaryBottom, secondaryBottom.
constexpr std::array<std::array<bool, 8>, 4> kTabShown = {{
    {false, true, true, false, true, false, true, false},   // 1: primary pressed
    {true, false, false, true, false, true, false, true},   // 2: secondary pressed
    {true, false, true, false, false, false, false, false},  // 3: neither
    {true, false, true, false, false, false, false, false},  // 4: neither
}};

// An unassigned label is skipped, so a screen without one of its texts still fills the rest.
void setText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// A list shorter than the index yields an empty Ref rather than a read past its end. The result is
// a copy of the reference, which still points at the same object.
template <class T>
Ref<T> entryOf(const std::vector<Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i] : Ref<T>();
}

// Shows entry number - 1 of `list` alone; a number outside the list hides them all.
void showOnly(const std::vector<Ref<GameObject>>& list, int number) {
    // `i` counts from 0 and `number` from 1: with three objects, number 2 shows index 1 and hides
    // 0 and 2, and number 4 matches none.
    for (std::size_t i = 0; i < list.size(); ++i) setShown(list[i], static_cast<int>(i) + 1 == number);
}

// One bottom list's data and widgets, so that fillBottom can serve both tabs. It holds references
// to the component's own vectors and is built just for the call; keeping one across a catalogue
// reload could leave it naming replaced entries. Position i in every list belongs to catalogue
// entry i.
struct BottomList {
    const std::vector<Weapons>& entries;
    const std::vector<Ref<Text>>& names;
    const std::vector<Ref<Text>>& power;
    const std::vector<Ref<GameObject>>& owned;
    const std::vector<Ref<GameObject>>& locked;
    const std::vector<Ref<GameObject>>& equipped;
    const char* what;
};

// Writes name, power and marks for the entries that have a place in the list. A catalogue of two
// entries gives a warning and leaves the third place as it was; a catalogue of five fills three
// places, and the last two are not shown here.
void fillBottom(const BottomList& list) {
    if (list.entries.size() < kListEntries) {
        log::warning("weapon store: the catalogue has {} {} entries, the list shows {}", list.entries.size(),
                     list.what, kListEntries);
    }
    for (std::size_t i = 0; i < kListEntries && i < list.entries.size(); ++i) {
        const Weapons& entry = list.entries[i];
        setText(entryOf(list.names, i), entry.Name.value_or(""));
        setText(entryOf(list.power, i), std::to_string(entry.maxPower));
        if (entry.buy) {
            setShown(entryOf(list.owned, i), true);
            setShown(entryOf(list.locked, i), false);
        } else {
            setShown(entryOf(list.locked, i), true);  // the owned mark is left as it is
        }
        // Set for locked entries too, because the equipped flag is read on its own and not derived
        // from `buy`.
        setShown(entryOf(list.equipped, i), entry.equiped);
    }
}

}  // namespace

// Everything the first showing needs happens in InitStore, which is also a registered operation
// and can therefore be run again to reload the store from the file.
void WeaponData::start() { InitStore(); }

void WeaponData::update() {
    // Only an assigned and hidden panel stops the refresh. With no panel assigned the balance is
    // still written every frame.
    if (const GameObject* store = weaponBuy.get(); store != nullptr && !store->shown()) return;
    setText(goldCount, std::to_string(world().store().getInt(keys::kGold)));
}

// The order matters: the lists and the selection both read the catalogue, so it has to be loaded
// first. Running this again drops the current selection and returns to the first primary entry.
// The tab objects are not switched here; TurnWeaponType does that.
void WeaponData::InitStore() {
    LoadFile();
    UpdateWeaponStore();
    // Not OnRifle1: that is the button's operation and clicks, and no button was pressed.
    selectEntry(kPrimaryList, 1);
}

// Redraws the balance and both bottom lists from the catalogue in memory. OnEquip and
// unlockSelected call it after reading the file back, so the marks show what was really saved. The
// name, price and buttons of the selected entry are not touched.
void WeaponData::UpdateWeaponStore() {
    setText(goldCount, std::to_string(world().store().getInt(keys::kGold)));
    InitBottom();
}

// The braces fill BottomList by position, and several neighbouring members share a type, so
// swapping two of them, such as the owned and locked lists, would still build and show the wrong
// marks.
void WeaponData::InitBottom() {
    fillBottom({weapons.weapons.rifleWeapons, rifleNames, riflePower, rifleOwned, rifleLocked, rifleEquiped,
                "primary"});
    fillBottom({weapons.weapons.shotWeapons, shotGunNames, shotGunPower, shotGunOwned, shotGunLocked,
                shotGunEquiped, "secondary"});
}

// Puts the buttons in the state of an entry that is owned but not equipped, without consulting the
// catalogue. unlockSelected calls it only once the unlock is recorded; otherwise it redraws
// through selectEntry.
void WeaponData::WeaponStateUpdation() {
    setShown(equip, true);
    setShown(equiped, false);
    setShown(buy, false);
}

// Changes what is visible and leaves `weaponType` alone; the selection moves only when selectEntry
// runs. Type 2 reads row 1 and shows primaryButton, secondaryButtonP, weaponModelsSe and
// secondaryBottom. A type outside the table leaves the tabs as they are.
void WeaponData::TurnWeaponType(int type) {
    if (type < 1 || type > static_cast<int>(kTabShown.size())) return;
    const std::array<bool, 8>& shown = kTabShown[static_cast<std::size_t>(type - 1)];
    // This order must match the columns of `kTabShown`, since the two arrays are paired by index
    // alone.
    const std::array<const Ref<GameObject>*, 8> objects = {&primaryButton, &primaryButtonP, &secondaryButton,
                                                           &secondaryButtonP, &weaponModelsP, &weaponModelsSe,
                                                           &primaryBottom, &secondaryBottom};
    for (std::size_t i = 0; i < objects.size(); ++i) setShown(*objects[i], shown[i]);
}

// Opening a tab always selects its first entry, so an earlier choice in that list is not
// remembered. The selection has to follow the tab, or the equip and buy buttons would still act on
// an entry of the other list.
void WeaponData::OnPrimaryWeapons() {
    playClick();
    TurnWeaponType(kPrimaryList);
    setShown(weaponsMain, true);
    OnRifle1();  // clicks again, as the selector does
}

void WeaponData::OnSecondaryWeapons() {
    playClick();
    TurnWeaponType(kSecondaryList);
    setShown(weaponsMain, true);
    OnShotGun1();
}

// The entry buttons add the click to selectEntry, which stays silent so that code can select
// without a press.
void WeaponData::OnRifle1() {
    playClick();
    selectEntry(kPrimaryList, 1);
}

void WeaponData::OnRifle2() {
    playClick();
    selectEntry(kPrimaryList, 2);
}

void WeaponData::OnRifle3() {
    playClick();
    selectEntry(kPrimaryList, 3);
}

// The number counts within the secondary list, so this is entry 1 of `shotWeapons`, not a number
// that continues after the rifles.
void WeaponData::OnShotGun1() {
    playClick();
    selectEntry(kSecondaryList, 1);
}

void WeaponData::OnShotGun2() {
    playClick();
    selectEntry(kSecondaryList, 2);
}

void WeaponData::OnShotGun3() {
    playClick();
    selectEntry(kSecondaryList, 3);
}

// The one place where the selection changes. It draws the entry's name, price, buttons, model and
// highlight, then records the pair that selectedEntry turns back into a catalogue entry. For
// example, type 2 and number 3 read `shotWeapons[2]`.
void WeaponData::selectEntry(int type, int number) {
    const std::vector<Weapons>& list =
        type == kPrimaryList ? weapons.weapons.rifleWeapons : weapons.weapons.shotWeapons;
    // A missing entry is rejected before anything is drawn or stored, so the screen and the
    // recorded selection still agree on the previous one.
    if (number < 1 || number > static_cast<int>(list.size())) {
        log::warning("weapon store: the catalogue has no {} entry {}", type == kPrimaryList ? "primary" : "secondary",
                     number);
        return;
    }
    const Weapons& entry = list[static_cast<std::size_t>(number - 1)];
    setText(gunName, entry.Name.value_or(""));
    setText(gunPrice, std::to_string(entry.price));
    // A locked entry hides both equip buttons, so that nothing unbought can be equipped.
    setShown(buy, !entry.buy);
    // Exactly one of the three buttons shows: buy while locked, the equipped state when owned and
    // in use, equip when owned and idle.
    setShown(equiped, entry.buy && entry.equiped);
    setShown(equip, entry.buy && !entry.equiped);
    if (type == kPrimaryList) {
        RifleNumber(number);
    } else {
        ShotGunNumber(number);
    }
    // OnYesPermission compares these two with the values saved when the dialog opened, which is
    // how it notices a selection changed in between.
    weaponNumber = number;
    weaponType = type;
}

// Models and highlights are matched to the entry by position. An entry beyond the end of a list,
// such as number 4 with three models, leaves that list with nothing shown. The secondary list's
// objects are not touched.
void WeaponData::RifleNumber(int number) {
    showOnly(riflesModel, number);
    showOnly(rifleHightLight, number);
}

void WeaponData::ShotGunNumber(int number) {
    showOnly(ShotGunModels, number);
    showOnly(shotGunHighLight, number);
}

// Leaves by one of two ways, chosen by the stored `kWeaponStore` value: 1 returns to the mission
// briefing, anything else to the two main panels.
void WeaponData::OnBack() {
    playClick();
    SettingsStore& store = world().store();
    if (store.getInt(keys::kWeaponStore) == 1) {
        // Cleared at once so that the value serves for one return only; left at 1, the next visit
        // from the main menu would also end in the briefing.
        store.setInt(keys::kWeaponStore, 0);
        setShown(weaponBuy, false);
        GameObject* briefing = missionSelection.get();
        if (briefing == nullptr) {
            log::warning("weapon store at {}: no missionSelection to return to", gameObject().path());
            return;
        }
        briefing->show();
        // The briefing reloads the catalogue file and shows the equipped entries.
        world().sendMessage(*briefing, "ShowBriefing");
        return;
    }
    setShown(backMain, true);
    setShown(frontMain, true);
    setShown(weaponBuy, false);
}

// Turns the recorded selection into a pointer into the catalogue, or null when list or number does
// not fit. Changes through it reach the catalogue directly. It must be fetched again after
// LoadFile, as unlockSelected does, because the reload may replace the entries.
Weapons* WeaponData::selectedEntry() {
    std::vector<Weapons>* list = selectedList();
    if (list == nullptr || weaponNumber < 1 || weaponNumber > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(weaponNumber - 1)];
}

// Null for any type but the two lists. OnResetEquip uses the whole list to clear the other
// equipped flags, including those of entries the screen has no place for.
std::vector<Weapons>* WeaponData::selectedList() {
    if (weaponType == kPrimaryList) return &weapons.weapons.rifleWeapons;
    if (weaponType == kSecondaryList) return &weapons.weapons.shotWeapons;
    return nullptr;
}

// Without a camera the click is dropped silently; a camera that lacks an audio source is reported
// on every press. In neither case is the button's operation held up.
void WeaponData::playClick() const {
    GameObject* source = cam.get();
    if (source == nullptr) return;
    if (auto* audio = source->getComponent<AudioSource>()) {
        audio->playOneShot(clickSound);
    } else {
        log::warning("weapon store at {}: {} has no audio source for the click", gameObject().path(), source->path());
    }
}

namespace {

// Every registered member is public, so the registration can live beside the operations.
void registerStoreFields(TypeBuilder<WeaponData>& t) {
    using W = WeaponData;
    // The strings repeat the member names letter for letter, odd spellings included; whoever
    // renames a member has to decide separately whether its registered name may change.
    t.field("weaponBuy", &W::weaponBuy).field("backMain", &W::backMain).field("frontMain", &W::frontMain);
    t.field("missionSelection", &W::missionSelection).field("weaponsMain", &W::weaponsMain);
    t.field("permissionPanel", &W::permissionPanel).field("permissionText", &W::permissionText);
    t.field("goldPanel", &W::goldPanel);
    t.field("primaryButton", &W::primaryButton).field("primaryButtonP", &W::primaryButtonP);
    t.field("secondaryButton", &W::secondaryButton).field("secondaryButtonP", &W::secondaryButtonP);
    t.field("weaponModelsP", &W::weaponModelsP).field("weaponModelsSe", &W::weaponModelsSe);
    t.field("primaryBottom", &W::primaryBottom).field("secondaryBottom", &W::secondaryBottom);
    t.field("gunName", &W::gunName).field("gunPrice", &W::gunPrice);
    t.field("buy", &W::buy).field("equip", &W::equip).field("equiped", &W::equiped);
    // The lists indexed by entry are registered with the same count that fillBottom loops to, so a
    // change of `kListEntries` reaches both.
    t.field("riflesModel", &W::riflesModel).minCount(kListEntries);
    t.field("rifleHightLight", &W::rifleHightLight).minCount(kListEntries);
    t.field("ShotGunModels", &W::ShotGunModels).minCount(kListEntries);
    t.field("shotGunHighLight", &W::shotGunHighLight).minCount(kListEntries);
    t.field("rifleNames", &W::rifleNames).minCount(kListEntries);
    t.field("riflePower", &W::riflePower).minCount(kListEntries);
    t.field("rifleOwned", &W::rifleOwned).minCount(kListEntries);
    t.field("rifleLocked", &W::rifleLocked).minCount(kListEntries);
    t.field("rifleEquiped", &W::rifleEquiped).minCount(kListEntries);
    t.field("shotGunNames", &W::shotGunNames).minCount(kListEntries);
    t.field("shotGunPower", &W::shotGunPower).minCount(kListEntries);
    t.field("shotGunOwned", &W::shotGunOwned).minCount(kListEntries);
    t.field("shotGunLocked", &W::shotGunLocked).minCount(kListEntries);
    t.field("shotGunEquiped", &W::shotGunEquiped).minCount(kListEntries);
    t.field("goldCount", &W::goldCount).field("cam", &W::cam).field("clickSound", &W::clickSound);
    t.field("updater", &W::updater);
    t.field("weaponNumber", &W::weaponNumber).field("weaponType", &W::weaponType);
    t.field("weaponPrice", &W::weaponPrice);
}

void registerStoreOperations(TypeBuilder<WeaponData>& t) {
    using W = WeaponData;
    // Covers the equip and unlock operations too, though their bodies are in
    // weapon_data_unlock.cpp. Helpers such as selectEntry and unlockSelected are left out and can
    // be reached only from code.
    t.op("InitStore", &W::InitStore).op("UpdateWeaponStore", &W::UpdateWeaponStore);
    t.op("InitBottom", &W::InitBottom).op("WeaponStateUpdation", &W::WeaponStateUpdation);
    t.op("OnPrimaryWeapons", &W::OnPrimaryWeapons).op("OnSecondaryWeapons", &W::OnSecondaryWeapons);
    t.op("TurnWeaponType", &W::TurnWeaponType);
    t.op("OnRifle1", &W::OnRifle1).op("OnRifle2", &W::OnRifle2).op("OnRifle3", &W::OnRifle3);
    t.op("OnShotGun1", &W::OnShotGun1).op("OnShotGun2", &W::OnShotGun2).op("OnShotGun3", &W::OnShotGun3);
    t.op("RifleNumber", &W::RifleNumber).op("ShotGunNumber", &W::ShotGunNumber);
    t.op("OnEquip", &W::OnEquip).op("OnResetEquip", &W::OnResetEquip);
    t.op("OnBuyWeapon", &W::OnBuyWeapon).op("OnYesPermission", &W::OnYesPermission);
    t.op("OnNoPermission", &W::OnNoPermission).op("OnBack", &W::OnBack);
}

}  // namespace

// Joins both registrations for the class's reflection; the helpers are local to this source, so
// this member is their only way in.
void WeaponData::reflectStore(TypeBuilder<WeaponData>& t) {
    registerStoreFields(t);
    registerStoreOperations(t);
}

}  // namespace qf

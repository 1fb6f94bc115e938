/*
 * Fills the mission briefing from two sources, the catalogue file for the equipped weapons and the
 * settings store for gold and level number, and answers the panel's buttons. Enabling the
 * component runs ShowBriefing, which reads the catalogue first and stops there if that fails;
 * update then refreshes only the gold. The buttons move between screens by hiding one object and
 * showing another. Both store buttons go through openStore, which prepares the store before the
 * caller picks a list.
 */
#include "level/mission_controller.hpp"

#include "level/camera_selection.hpp"
#include "menu/screen_glue.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/catalogue_sources.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

constexpr int kFirstLevel = 1;                  // the only level whose texts are written here
constexpr char kFirstObjective[] = "Kill 1 Deer";
constexpr char kFirstReward[] = "200";

// An unset label is skipped, so a scene may leave out any of the texts.
void setText(const Ref<Text>& label, const std::string& value) {
    if (Text* text = label.get()) text->text = value;
}

/// Shows entry `shownIndex` of the pictures alone.
void showOnly(const std::vector<Ref<GameObject>>& pictures, int shownIndex) {
    // Every picture is set, not just the chosen one, so the one from an earlier briefing
    // disappears. An index outside the list hides them all.
    for (std::size_t i = 0; i < pictures.size(); ++i) setShown(pictures[i], static_cast<int>(i) == shownIndex);
}

}  // namespace

// The scan does not stop at the first match, so with entries 1 and 3 equipped the result is 3. An
// empty list, or one with nothing equipped, gives back previous unchanged.
int lastEquippedIndex(const std::vector<Weapons>& list, int previous) {
    int found = previous;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].equiped) found = static_cast<int>(i);
    }
    return found;
}

void MissionController::onEnable() { ShowBriefing(); }

// Gold is read again on each update, so a change made in the store shows without refilling the
// briefing.
void MissionController::update() { setText(gold, std::to_string(world().store().getInt(keys::kGold))); }

bool MissionController::readCatalogue() {
    const auto file = catalogueFileIn(world().files().persistentDataPath().string());
    std::optional<WeaponAbstract> read = readCatalogueFile(file);  // logs its own failure
    if (!read) return false;
    // The member is replaced only after a successful read, so a failed one leaves the last good
    // catalogue in place.
    weapons = std::move(*read);
    return true;
}

void MissionController::ShowBriefing() {
    if (!readCatalogue()) return;  // the panel keeps what it showed
    // The old index is passed as the fallback, so a list with nothing equipped keeps the picture
    // chosen last time, or entry 0 at first.
    primaryNumber = lastEquippedIndex(weapons.weapons.rifleWeapons, primaryNumber);
    secondaryNumber = lastEquippedIndex(weapons.weapons.shotWeapons, secondaryNumber);
    showOnly(primaryWeapon, primaryNumber);
    showOnly(secondaryWeapon, secondaryNumber);
    // click() plays its sound with this object, so the lookup belongs to filling the panel, before
    // a button can be pressed. When the catalogue cannot be read, cam keeps its former value.
    cam = Ref<GameObject>(world().findWithTag(camera_tags::kMain));
    const SettingsStore& store = world().store();
    setText(gold, std::to_string(store.getInt(keys::kGold)));
    levelNumber = store.getInt(keys::kLevelCount);
    // An invalid level number leaves the mission texts alone, but the weapon pictures and the gold
    // are already up to date by now.
    if (!keys::isLevelNumber(levelNumber)) return;
    setText(missionNumber, "Mission " + std::to_string(levelNumber));
    if (levelNumber != kFirstLevel) return;  // levels 2..30 keep their scene texts
    setText(objective, kFirstObjective);
    setText(goldReward, kFirstReward);
}

void MissionController::click() const { playClick(*this, cam, clickSound); }

void MissionController::OnStart() {
    click();
    setShown(missionPanel, false);
    setShown(loadingPanel, true);
    setShown(LoadingCont, true);
}

void MissionController::OnBack() {
    click();
    setShown(levelPanel, true);
    setShown(missionPanel, false);
}

// The store component sits on an object apart from its panel: both are shown.
WeaponData* MissionController::openStore() {
    world().store().setInt(keys::kWeaponStore, 1);
    setShown(missionPanel, false);
    setShown(weaponStore, true);
    // The carrier may be unset or may lack the component; both cases end in the same error and a
    // null result.
    GameObject* carrier = weaponStore.get();
    WeaponData* store = carrier != nullptr ? carrier->getComponent<WeaponData>() : nullptr;
    if (store == nullptr) {
        log::error("MissionController at {}: weaponStore carries no WeaponData; the store cannot open",
                   gameObject().path());
        return nullptr;
    }
    setShown(store->weaponBuy, true);
    // InitStore has to come before the return, because the callers choose a list on the store
    // straight away.
    store->InitStore();
    return store;
}

void MissionController::OnWeaponSelectionP() {
    // A null store has already been logged by openStore, so the press simply ends here.
    if (WeaponData* store = openStore()) store->OnPrimaryWeapons();
}

void MissionController::OnWeaponSelectionS() {
    if (WeaponData* store = openStore()) store->OnSecondaryWeapons();
}

// The strings tie scene data and button bindings to these members, so they must match the scenes.
// The weapons member is not listed, since it is filled from the catalogue file.
void MissionController::reflect(TypeBuilder<MissionController>& t) {
    using M = MissionController;
    t.field("missionPanel", &M::missionPanel).field("levelPanel", &M::levelPanel);
    t.field("loadingPanel", &M::loadingPanel).field("LoadingCont", &M::LoadingCont);
    t.field("weaponStore", &M::weaponStore).field("gold", &M::gold).field("missionNumber", &M::missionNumber);
    t.field("objective", &M::objective).field("goldReward", &M::goldReward);
    t.field("primaryWeapon", &M::primaryWeapon).field("secondaryWeapon", &M::secondaryWeapon);
    t.field("clickSound", &M::clickSound).field("cam", &M::cam);
    t.field("levelNumber", &M::levelNumber).field("primaryNumber", &M::primaryNumber);
    t.field("secondaryNumber", &M::secondaryNumber);
    t.op("ShowBriefing", &M::ShowBriefing).op("OnStart", &M::OnStart).op("OnBack", &M::OnBack);
    t.op("OnWeaponSelectionP", &M::OnWeaponSelectionP).op("OnWeaponSelectionS", &M::OnWeaponSelectionS);
}

}  // namespace qf

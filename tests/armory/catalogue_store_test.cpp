// The catalogue-backed weapon store: unlocking for gold behind the confirmation dialog (and
// the gold panel when the balance is short), equipping one entry per list, the selection and
// tab views, the click before every button, the way back, and the catalogue file after each
// change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scratch_dir.hpp"
#include "support/game_types.hpp"
#include "menu/update_gold.hpp"
#include "platform/audio.hpp"
#include "platform/ui.hpp"
#include "state/catalogue_sources.hpp"
#include "state/catalogue_world.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_catalogue_xml.hpp"
#include "state/weapon_data.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;

// Assigned to the store's clickSound in build() and compared with each one-shot play in clicks(),
// so one constant ties the sound the store is told to play to the sound the tests count.
constexpr char kClick[] = "click";

// The designated initialisers have to follow the declaration order of Weapons, where equiped comes
// before buy, while the parameters take bought before equipped. Both are bools, so swapping them
// at a call would still compile.
Weapons weapon(const std::string& name, int power, int price, bool bought, bool equipped) {
    return Weapons{.Name = name, .maxPower = power, .equiped = equipped, .buy = bought, .price = price};
}

/// Three primary and three secondary entries; entry 1 of each list is bought and equipped.
WeaponAbstract shippedLike() {
    // The four locked prices (150, 400, 250, 600) all differ, so a price in the dialog or taken
    // from the gold tells which entry it came from. The bought entries carry price 0, the same
    // state an unlock leaves behind.
    WeaponAbstract c;
    c.weapons.rifleWeapons = {weapon("Carbine", 40, 0, true, true), weapon("Reedcutter", 55, 150, false, false),
                              weapon("Heron", 70, 400, false, false)};
    c.weapons.shotWeapons = {weapon("Pump", 45, 0, true, true), weapon("Fenwick", 60, 250, false, false),
                             weapon("Tidewater", 80, 600, false, false)};
    return c;
}

/// A mission briefing stand-in: counts the ShowBriefing the store's way back sends.
class BriefingProbe : public Component {
public:
    int briefings = 0;
    void ShowBriefing() { ++briefings; }
    // The operation is registered under its name, which is how the store's way back reaches it;
    // the string has to stay "ShowBriefing" for the count to move.
    static void reflect(TypeBuilder<BriefingProbe>& t) { t.op("ShowBriefing", &BriefingProbe::ShowBriefing); }
};

/// The store screen over a scratch data directory: the camera with its audio source, the
/// menu panels, the briefing panel and the store panel with one object per field. The store
/// logic sits on an object that is always shown (as in the menu scene), so that its start
/// runs at the first frame.
class CatalogueStoreTest : public ::testing::Test {
protected:
    // Types are registered before any scene is built from them, and the persistent directory is
    // set before open() reads it. The resource named "Weapon" plays the built-in catalogue, which
    // a first start writes out when there is no file yet.
    CatalogueStoreTest() {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        TypeRegistry::global().add<BriefingProbe>("BriefingProbe");
        WeaponData::resetPersistentDataPaths();
        fs::create_directories(scratch / "data");
        files.persistent = scratch / "data";
        files.resources["Weapon"] = encodeCatalogue(shippedLike());
    }
    // The paths are reset through a static function, so they belong to the class and not to one
    // store object. Resetting them here as well as in the constructor keeps one test's scratch
    // directory out of whatever runs next in the process.
    ~CatalogueStoreTest() override { WeaponData::resetPersistentDataPaths(); }

    /// Builds the scene (writing `file` first as the catalogue file when given) and runs the
    /// first frame, whose start runs InitStore.
    void open(const WeaponAbstract* file = nullptr) {
        // With a file, the two keys describe an install that has already written its catalogue, so
        // the start reads this file instead of writing the built-in one. Keys and file have to be
        // in place before the frame below, because InitStore runs in it.
        if (file != nullptr) {
            world.store.setInt(keys::kFirstXml, 1);
            world.store.setString(keys::kPersistent, files.persistent.string());
            ASSERT_TRUE(writeCatalogueFile(catalogueFile(), *file));
        }
        build();
        world.frames(1);
    }

    // Operations are invoked by their reflected name, the way a button reaches them, so a renamed
    // or unregistered one fails here with its name in the message. The empty default argument
    // serves the operations that take none.
    void call(const std::string& operation, OpArg arg = {}) {
        const OperationInfo* op = store->type().operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(*store, arg);
    }
    fs::path catalogueFile() const { return files.persistent / "Weapons.xml"; }
    std::string fileText() const { return test::ScratchDir::read(catalogueFile()); }
    // An unreadable file becomes an empty catalogue, so comparing it with an expected three-entry
    // catalogue fails as a normal test failure instead of dereferencing an empty optional.
    WeaponAbstract fileCatalogue() const {
        std::optional<WeaponAbstract> read = readCatalogueFile(catalogueFile());
        return read.value_or(WeaponAbstract{});
    }
    int gold() const { return world.store.getInt(keys::kGold); }
    // This is a running total over the world's recorded plays, so a test that wants the clicks of
    // a single press takes the difference of two calls.
    int clicks() const {
        int n = 0;
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == kClick ? 1 : 0;
        return n;
    }
    // Copying the entries into a map sorts them by key, so two snapshots compare equal when keys
    // and values match, whatever order the store lists them in.
    std::map<std::string, std::string> keysNow() const {
        std::map<std::string, std::string> out;
        for (const StoredEntry& entry : world.store.entries()) out[entry.key] = entry.value;
        return out;
    }
    // An unset reference counts as hidden, so pattern() prints '0' for it and a field left unwired
    // in build() shows up wherever a test expects something shown.
    static bool shown(const Ref<GameObject>& object) { return object && object->shown(); }
    static std::string text(const Ref<Text>& label) { return label ? label->text : "<unset>"; }
    /// Which entries of a list of objects are shown, as "101".
    static std::string pattern(const std::vector<Ref<GameObject>>& list) {
        std::string out;
        for (const auto& entry : list) out += shown(entry) ? '1' : '0';
        return out;
    }
    static std::vector<bool> equipped(const std::vector<Weapons>& list) {
        std::vector<bool> out;
        for (const Weapons& w : list) out.push_back(w.equiped);
        return out;
    }

    test::ScratchDir scratch;
    testing::FakeFiles files;
    // Declared after files because members are built in declaration order and destroyed in
    // reverse: the world holds a pointer to files, which therefore exists for the world's whole
    // life.
    testing::TestWorld world{1.0 / 30.0, &files};
    // These three pointers are filled by build() and point into the current scene. They are null
    // before the first open(), and each later open() destroys the objects behind them and assigns
    // new ones, so a copy must not be kept across it.
    WeaponData* store = nullptr;
    UpdateGold* displays = nullptr;
    BriefingProbe* briefing = nullptr;

private:
    // The default parent for object(), ref(), label() and the list helpers. build() has to assign
    // it before the first call that names no parent, otherwise the object would land under a null
    // parent or under the panel of the scene just destroyed.
    GameObject* panel_ = nullptr;
    GameObject* object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject* o = world.runtime.createObject(name, parent != nullptr ? parent : panel_);
        o->setActive(active);
        return o;
    }
    Ref<GameObject> ref(const std::string& name, bool active = true) { return Ref<GameObject>(object(name, active)); }
    Ref<Text> label(const std::string& name) { return Ref<Text>(object(name)->addComponent<Text>()); }
    // Builds three objects named "RifleModel 1" to "RifleModel 3" and so on; index 0 is entry 1.
    // They start hidden, so a '1' in a pattern means the store itself showed that object.
    std::vector<Ref<GameObject>> refs(const std::string& name, bool active = false) {
        std::vector<Ref<GameObject>> out;
        for (int i = 1; i <= 3; ++i) out.push_back(ref(name + " " + std::to_string(i), active));
        return out;
    }
    std::vector<Ref<Text>> labels(const std::string& name) {
        std::vector<Ref<Text>> out;
        for (int i = 1; i <= 3; ++i) out.push_back(label(name + " " + std::to_string(i)));
        return out;
    }

    void build();
    void wireLists(WeaponData& s);
};

void CatalogueStoreTest::build() {
    // A table case opens the store again: the scene of the case before goes first.
    for (GameObject* root : world.runtime.roots()) world.runtime.destroy(*root);
    // One frame passes between destroying the old scene and creating the new one, so the old
    // objects do not share the new scene's first frame, in which the store starts.
    world.frames(1);
    GameObject* camera = world.runtime.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<AudioSource>();
    GameObject* menu = world.runtime.createObject("Menu");
    GameObject* mission = world.runtime.createObject("MissionSelection");
    // Hidden from the start, so finding it shown after OnBack proves that the way back opened it.
    mission->hide();
    briefing = mission->addComponent<BriefingProbe>();
    panel_ = world.runtime.createObject("WeaponBuy");

    GameObject* logic = world.runtime.createObject("StoreLogic");
    // The gold displays sit on the logic object, and their text is parented there too, not under
    // the store panel. That is why they can still be redrawn after the panel is hidden.
    displays = logic->addComponent<UpdateGold>();
    displays->weaponGold = Ref<Text>(object("WeaponGold", true, logic)->addComponent<Text>());
    store = logic->addComponent<WeaponData>();
    WeaponData& s = *store;
    s.weaponBuy = Ref<GameObject>(panel_);
    // The menu objects hang under the menu and start hidden. OnBack hides the store panel, so what
    // it shows in exchange has to live outside that panel.
    s.backMain = Ref<GameObject>(object("BackMain", false, menu));
    s.frontMain = Ref<GameObject>(object("FrontMain", false, menu));
    s.missionSelection = Ref<GameObject>(mission);
    s.weaponsMain = ref("WeaponsMain", false);
    s.permissionPanel = ref("PermissionPanel", false);
    s.permissionText = label("PermissionText");
    s.goldPanel = Ref<GameObject>(object("GoldPanel", false, menu));
    s.primaryButton = ref("PrimaryButton");
    s.primaryButtonP = ref("PrimaryButtonP");
    s.secondaryButton = ref("SecondaryButton");
    s.secondaryButtonP = ref("SecondaryButtonP");
    s.weaponModelsP = ref("WeaponModelsP");
    s.weaponModelsSe = ref("WeaponModelsSe");
    s.primaryBottom = ref("PrimaryBottom");
    s.secondaryBottom = ref("SecondaryBottom");
    s.gunName = label("GunName");
    s.gunPrice = label("GunPrice");
    // The three action buttons all start shown, unlike the lists. Each check that one of them is
    // hidden therefore depends on the store having hidden it.
    s.buy = ref("Buy");
    s.equip = ref("Equip");
    s.equiped = ref("Equiped");
    s.goldCount = label("GoldCount");
    s.cam = Ref<GameObject>(camera);
    s.clickSound = kClick;
    // Gives the store the displays it asks to redraw after an unlock; without this link weaponGold
    // would change only through the displays' own per-frame update.
    s.updater = Ref<UpdateGold>(displays);
    wireLists(s);
}

// Every list gets three objects in entry order, matching the three entries per list in
// shippedLike(). A longer catalogue in these tests needs longer lists here.
void CatalogueStoreTest::wireLists(WeaponData& s) {
    s.riflesModel = refs("RifleModel");
    s.rifleHightLight = refs("RifleHighLight");
    s.ShotGunModels = refs("ShotGunModel");
    s.shotGunHighLight = refs("ShotGunHighLight");
    s.rifleNames = labels("RifleName");
    s.riflePower = labels("RiflePower");
    s.rifleOwned = refs("RifleOwned");
    s.rifleLocked = refs("RifleLocked");
    s.rifleEquiped = refs("RifleEquiped");
    s.shotGunNames = labels("ShotGunName");
    s.shotGunPower = labels("ShotGunPower");
    s.shotGunOwned = refs("ShotGunOwned");
    s.shotGunLocked = refs("ShotGunLocked");
    s.shotGunEquiped = refs("ShotGunEquiped");
}

TEST_F(CatalogueStoreTest, TheFirstStartWritesTheFileFillsTheListsAndSelectsPrimaryEntryOne) {
    open();
    EXPECT_EQ(fileCatalogue(), shippedLike()) << "a fresh install: the built-in catalogue is written";
    EXPECT_EQ(text(store->rifleNames[1]), "Reedcutter");
    EXPECT_EQ(text(store->shotGunPower[2]), "80");
    EXPECT_EQ(pattern(store->rifleOwned), "100");
    EXPECT_EQ(pattern(store->rifleLocked), "011");
    EXPECT_EQ(pattern(store->shotGunEquiped), "100");
    // Type and number count from 1 while the vectors count from 0: type 1 with number 1 is
    // rifleWeapons[0], the Carbine whose name is checked below.
    EXPECT_EQ(store->weaponType, 1);
    EXPECT_EQ(store->weaponNumber, 1);
    EXPECT_EQ(text(store->gunName), "Carbine");
    EXPECT_EQ(pattern(store->riflesModel), "100");
    EXPECT_TRUE(shown(store->equiped));
    EXPECT_FALSE(shown(store->equip));
    EXPECT_FALSE(shown(store->buy));
    EXPECT_EQ(clicks(), 0) << "no button was pressed";
}

TEST_F(CatalogueStoreTest, UnlockingNeedsTheWholePriceAndWritesTheEntryAndTheGoldAtOnce) {
    struct Case {
        const char* reason;
        const char* selector;
        int gold;
        bool unlocks;
        int list;  // 1 primary, 2 secondary
        int entry;
        const char* question;
    };
    const Case cases[] = {
        {"one below the primary price", "OnRifle2", 149, false, 1, 2, nullptr},
        {"exactly the primary price", "OnRifle2", 150, true, 1, 2, "Want to unlock weapon by 150 Gold"},
        {"one below the secondary price", "OnShotGun3", 599, false, 2, 3, nullptr},
        {"exactly the secondary price", "OnShotGun3", 600, true, 2, 3, "Want to unlock weapon by 600 Gold"},
        {"more than the price keeps the rest", "OnShotGun2", 1000, true, 2, 2, "Want to unlock weapon by 250 Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const WeaponAbstract before = shippedLike();
        // The earlier case has unlocked an entry in this file, so it is removed and written afresh
        // from the unchanged catalogue before the next case.
        fs::remove_all(catalogueFile());
        world.store.setInt(keys::kGold, c.gold);
        open(&before);
        // Both snapshots are taken after open(), since the start may write keys of its own; what
        // differs later comes from the button presses alone.
        const std::string fileBefore = fileText();
        const auto keysBefore = keysNow();
        // Entries count from 1, hence the -1. For the first case list 1, entry 2 gives
        // rifleWeapons[1], price 150, and the 149 gold of that case falls one short.
        const int price = (c.list == 1 ? before.weapons.rifleWeapons : before.weapons.shotWeapons)[c.entry - 1].price;

        call(c.selector);
        call("OnBuyWeapon");
        EXPECT_EQ(store->weaponPrice, price);
        if (!c.unlocks) {
            EXPECT_TRUE(shown(store->goldPanel)) << "the panel that offers more gold";
            EXPECT_FALSE(shown(store->permissionPanel));
            EXPECT_EQ(keysNow(), keysBefore) << "no key written";
            EXPECT_EQ(fileText(), fileBefore) << "the file untouched";
            continue;
        }
        EXPECT_TRUE(shown(store->permissionPanel));
        EXPECT_FALSE(shown(store->goldPanel));
        EXPECT_EQ(text(store->permissionText), c.question);
        EXPECT_EQ(keysNow(), keysBefore) << "the dialog alone writes nothing";

        call("OnYesPermission");
        EXPECT_EQ(gold(), c.gold - price);
        // The expected catalogue is the old one with two fields of one entry changed, so comparing
        // the whole also proves that no other entry, power or equipped flag moved. In the last
        // case Fenwick goes from price 250 to 0 and the gold from 1000 to 750.
        WeaponAbstract expected = before;
        Weapons& bought = (c.list == 1 ? expected.weapons.rifleWeapons : expected.weapons.shotWeapons)[c.entry - 1];
        bought.buy = true;
        bought.price = 0;
        EXPECT_EQ(fileCatalogue(), expected) << "\"Bought\" true and \"Price\" 0 for that entry alone; not equipped";
        EXPECT_EQ(store->catalogue(), expected) << "read back from the file";
        EXPECT_FALSE(shown(store->permissionPanel));
        EXPECT_TRUE(shown(store->equip));
        EXPECT_FALSE(shown(store->equiped));
        EXPECT_FALSE(shown(store->buy));
        // No frame has run since OnYesPermission, so both texts must have been redrawn by the
        // unlock itself and not by the per-frame refresh.
        const std::string left = std::to_string(c.gold - price);
        EXPECT_EQ(text(store->goldCount), left);
        EXPECT_EQ(text(displays->weaponGold), left) << "the gold displays are asked to redraw";
        const auto& owned = c.list == 1 ? store->rifleOwned : store->shotGunOwned;
        const auto& locked = c.list == 1 ? store->rifleLocked : store->shotGunLocked;
        EXPECT_TRUE(shown(owned[static_cast<std::size_t>(c.entry - 1)]));
        EXPECT_FALSE(shown(locked[static_cast<std::size_t>(c.entry - 1)]));
    }
}

TEST_F(CatalogueStoreTest, DecliningOrAChangedSelectionUnlocksNothing) {
    struct Case {
        const char* reason;
        // Operation names pressed in this order on one freshly opened store; what a step does can
        // depend on the ones before it, such as a yes that finds the dialog closed.
        std::vector<const char*> steps;
    };
    const Case cases[] = {
        {"the no button closes the dialog", {"OnRifle2", "OnBuyWeapon", "OnNoPermission"}},
        {"yes after no: the dialog is closed", {"OnRifle2", "OnBuyWeapon", "OnNoPermission", "OnYesPermission"}},
        {"the selection moved to a dearer entry under the open dialog",
         {"OnRifle2", "OnBuyWeapon", "OnRifle3", "OnYesPermission"}},
        {"yes without any dialog", {"OnShotGun2", "OnYesPermission"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(catalogueFile());
        // 1000 gold covers every price in the catalogue, including the 400 of rifle 3 in the case
        // where the selection moves from the 150 entry. The balance can therefore not be the
        // reason that nothing is unlocked.
        world.store.setInt(keys::kGold, 1000);
        const WeaponAbstract before = shippedLike();
        open(&before);
        const std::string fileBefore = fileText();
        for (const char* step : c.steps) call(step);
        EXPECT_EQ(gold(), 1000);
        EXPECT_EQ(fileText(), fileBefore);
        EXPECT_FALSE(shown(store->permissionPanel));
    }
}

TEST_F(CatalogueStoreTest, AnUnlockTheFileCannotHoldTakesNoGold) {
    struct Case {
        const char* reason;
        // A function and not a fixed path, because the second case has to create its obstacle when
        // its turn comes. It returns the directory the store is to use, not the catalogue file
        // itself.
        std::function<fs::path(const fs::path& scratch)> persistent;
        const char* error;
    };
    const Case cases[] = {
        {"the directory vanished", [](const fs::path& at) { return at / "gone"; }, "cannot write"},
        // Not read back either: memory must not keep the unlock the file refused.
        {"the file cannot be read (a file where its directory should be)",
         [](const fs::path& at) {
             // The temporary stream is destroyed at the end of this statement, so the file is
             // closed and on disk before its path is returned. A plain file then stands where a
             // directory is expected, and nothing can be opened beneath it.
             std::ofstream(at / "plain") << "x";
             return at / "plain";
         },
         "it is not written over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(catalogueFile());
        // Clearing the key makes open() without a file run as a first start, which writes the
        // built-in catalogue again after the removal above.
        world.store.setInt(keys::kFirstXml, 0);
        // Exactly the price of rifle 2, so the balance check passes and the dialog opens; the file
        // is the one obstacle left when yes is pressed.
        world.store.setInt(keys::kGold, 150);
        open();
        call("OnRifle2");
        call("OnBuyWeapon");
        // The path is switched only after the dialog is open, so the start and the purchase
        // question still work on the good directory and the failure falls on the yes press. The
        // log capture starts after this, so it holds messages of that press alone.
        world.store.setString(keys::kPersistent, c.persistent(scratch.path()).string());
        testing::LogCapture log;
        call("OnYesPermission");
        EXPECT_EQ(gold(), 150);
        EXPECT_TRUE(log.has(LogLevel::Error, c.error));
        EXPECT_TRUE(log.has(LogLevel::Error, "no gold was taken"));
        EXPECT_FALSE(store->catalogue().weapons.rifleWeapons[1].buy) << "memory mirrors the file";
        EXPECT_TRUE(shown(store->buy)) << "the entry is still offered";
        EXPECT_FALSE(shown(store->equip));
    }
}

TEST_F(CatalogueStoreTest, AnEntryBoughtAlreadyIsNotOfferedAgain) {
    WeaponAbstract file = shippedLike();
    file.weapons.rifleWeapons[1].buy = true;  // bought, though its price was never cleared
    // Enough for the uncleared price of 150, so it is the bought flag that keeps the dialog shut.
    // The yes press after it must then find nothing to confirm.
    world.store.setInt(keys::kGold, 1000);
    open(&file);
    call("OnRifle2");
    call("OnBuyWeapon");
    call("OnYesPermission");
    EXPECT_EQ(gold(), 1000);
    EXPECT_FALSE(shown(store->permissionPanel));
}

TEST_F(CatalogueStoreTest, EquippingLeavesExactlyOneEquippedEntryInThatListOnly) {
    struct Case {
        const char* reason;
        const char* selector;
        int list;
        int entry;
    };
    const Case cases[] = {
        {"secondary entry 3 clears secondary entries 1 and 2", "OnShotGun3", 2, 3},
        {"primary entry 2 clears primary entry 1 and the stray second flag", "OnRifle2", 1, 2},
        {"equipping the equipped entry keeps it alone", "OnRifle1", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        WeaponAbstract file = shippedLike();
        // Every entry is marked bought in both lists, so each selector below lands on an entry
        // whose equip button is offered.
        for (Weapons& w : file.weapons.rifleWeapons) w.buy = true;
        for (Weapons& w : file.weapons.shotWeapons) w.buy = true;
        file.weapons.rifleWeapons[2].equiped = true;  // damaged data: two equipped rifles
        fs::remove_all(catalogueFile());
        open(&file);

        call(c.selector);
        call("OnEquip");
        const WeaponAbstract saved = fileCatalogue();
        // With the stray flag the rifles start as true, false, true. Equipping rifle 2 must give
        // false, true, false, and equipping rifle 1 must give true, false, false: even
        // re-equipping the equipped entry clears the stray one.
        std::vector<bool> want(3, false);
        want[static_cast<std::size_t>(c.entry - 1)] = true;
        const auto& changed = c.list == 1 ? saved.weapons.rifleWeapons : saved.weapons.shotWeapons;
        const auto& other = c.list == 1 ? saved.weapons.shotWeapons : saved.weapons.rifleWeapons;
        // Taken from the file as written, stray flag included. When a secondary weapon is
        // equipped, the rifles must stay true, false, true, so the store may not repair a list it
        // was not asked to change.
        const auto& otherBefore = c.list == 1 ? file.weapons.shotWeapons : file.weapons.rifleWeapons;
        EXPECT_EQ(equipped(changed), want) << "\"Equiped\" true for that entry alone in its list";
        EXPECT_EQ(other, otherBefore) << "the other list is untouched";
        EXPECT_EQ(store->catalogue(), saved);
        EXPECT_TRUE(shown(store->equiped));
        EXPECT_FALSE(shown(store->equip));
        std::string marks = "000";
        marks[static_cast<std::size_t>(c.entry - 1)] = '1';
        EXPECT_EQ(pattern(c.list == 1 ? store->rifleEquiped : store->shotGunEquiped), marks);
    }
}

TEST_F(CatalogueStoreTest, SelectingAnEntryShowsItsDetailModelAndHighlightAlone) {
    struct Case {
        const char* reason;
        const char* selector;
        const char* name;
        const char* price;
        const char* buttons;  // buy, equip, equiped
        const char* models;   // of the entry's own list
        const char* highlights;
    };
    const Case cases[] = {
        {"bought and equipped", "OnShotGun1", "Pump", "0", "001", "100", "100"},
        {"bought, not equipped", "OnRifle2", "Reedcutter", "0", "010", "010", "010"},
        {"locked", "OnShotGun3", "Tidewater", "600", "100", "001", "001"},
        {"locked entry 1 hides equip too, so nothing unbought can be equipped", "OnRifle1", "Carbine", "90", "100",
         "100", "100"},
    };
    // One open store serves all rows, so the catalogue has to hold each state at once: rifle 1
    // becomes locked at 90, rifle 2 bought but not equipped, and the secondary list keeps its
    // equipped and locked entries.
    WeaponAbstract file = shippedLike();
    file.weapons.rifleWeapons[0] = weapon("Carbine", 40, 90, false, false);
    file.weapons.rifleWeapons[1] = weapon("Reedcutter", 55, 0, true, false);
    open(&file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        call("OnRifle2");  // a bought, unequipped entry before: its equip button is shown
        call(c.selector);
        EXPECT_EQ(text(store->gunName), c.name);
        EXPECT_EQ(text(store->gunPrice), c.price);
        const std::string buttons = std::string(shown(store->buy) ? "1" : "0") + (shown(store->equip) ? "1" : "0") +
                                    (shown(store->equiped) ? "1" : "0");
        EXPECT_EQ(buttons, c.buttons);
        // rfind with position 0 looks for the prefix at the very start, so this is a starts-with
        // test; it picks the list whose models and highlights the row describes.
        const bool primary = std::string(c.selector).rfind("OnRifle", 0) == 0;
        EXPECT_EQ(pattern(primary ? store->riflesModel : store->ShotGunModels), c.models);
        EXPECT_EQ(pattern(primary ? store->rifleHightLight : store->shotGunHighLight), c.highlights);
    }
    // One past the three entries. The number selects no object, and the model shown by the last
    // row must be hidden as well.
    call("RifleNumber", 4);
    EXPECT_EQ(pattern(store->riflesModel), "000") << "a number outside the list hides them all";
}

TEST_F(CatalogueStoreTest, TheTabsShowTheirListAndHideTheOther) {
    struct Case {
        const char* reason;
        int type;
        const char* shown;  // primaryButton, P, secondaryButton, P, modelsP, modelsSe, bottomP, bottomSe
    };
    // The rows run in order on one scene, and the last two depend on it: 5 and 0 must leave the
    // "10100000" that row 4 produced. Moving them would change the pattern they should expect.
    const Case cases[] = {
        {"primary pressed", 1, "01101010"},
        {"secondary pressed, the mirror image", 2, "10010101"},
        {"3: both plain, nothing listed", 3, "10100000"},
        {"4: as 3", 4, "10100000"},
        {"any other value changes nothing", 5, "10100000"},
        {"0 changes nothing either", 0, "10100000"},
    };
    open();
    for (const Case& c : cases) {
        call("TurnWeaponType", c.type);
        // The order here has to match the digits in the table. For "01101010" the second, third,
        // fifth and seventh are shown: primaryButtonP, secondaryButton, weaponModelsP and
        // primaryBottom.
        const Ref<GameObject> objects[] = {store->primaryButton,  store->primaryButtonP, store->secondaryButton,
                                           store->secondaryButtonP, store->weaponModelsP, store->weaponModelsSe,
                                           store->primaryBottom,  store->secondaryBottom};
        std::string now;
        for (const auto& o : objects) now += shown(o) ? '1' : '0';
        EXPECT_EQ(now, c.shown) << c.reason;
    }
    // Unlike TurnWeaponType alone, the tab button also shows the list panel, which starts hidden,
    // and selects entry 1 of its list.
    call("OnSecondaryWeapons");
    EXPECT_TRUE(shown(store->weaponsMain));
    EXPECT_EQ(store->ActiveWeaponType(), 2);
    EXPECT_EQ(store->ActiveWeaponNumber(), 1);
}

TEST_F(CatalogueStoreTest, EveryButtonClicksFirstAndTheTabsClickAgainThroughTheirSelector) {
    struct Case {
        const char* operation;
        int clicks;
    };
    // A press clicks once whether or not it achieves anything: no gold is stored here, so
    // OnYesPermission has no dialog to confirm and still counts 1. The tabs count 2, their own
    // click plus that of the entry selector they call, while the refresh operations stay silent.
    const Case cases[] = {
        {"OnRifle2", 1},        {"OnRifle3", 1},          {"OnShotGun1", 1},        {"OnShotGun2", 1},
        {"OnShotGun3", 1},      {"OnBuyWeapon", 1},       {"OnYesPermission", 1},   {"OnNoPermission", 1},
        {"OnRifle1", 1},        {"OnEquip", 1},           {"OnPrimaryWeapons", 2},  {"OnSecondaryWeapons", 2},
        {"OnBack", 1},          {"InitStore", 0},         {"UpdateWeaponStore", 0}, {"TurnWeaponType", 0},
    };
    open();
    for (const Case& c : cases) {
        const int before = clicks();
        // TurnWeaponType is the one operation in the table that takes a number, so it alone gets
        // an argument.
        call(c.operation, std::string(c.operation) == "TurnWeaponType" ? OpArg(1) : OpArg());
        EXPECT_EQ(clicks() - before, c.clicks) << c.operation;
    }
}

TEST_F(CatalogueStoreTest, TheWayBackFollowsWhereTheStoreWasOpenedFrom) {
    struct Case {
        const char* reason;
        // Where the store was opened from, as stored under kWeaponStore. The value 1 is used up by
        // going back and becomes 0; the row with 2 shows that the menu path leaves the key alone,
        // which the row with 0 could not tell.
        int weaponStore;
        bool toBriefing;
        int keyAfter;
    };
    const Case cases[] = {
        {"opened from the mission briefing", 1, true, 0},
        {"opened from the menu", 0, false, 0},
        {"any other value counts as the menu and stays", 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        world.store.setInt(keys::kWeaponStore, c.weaponStore);
        // Each case opens a new scene, so the panels hidden or shown by the previous OnBack and
        // the probe's counter start over.
        open();
        call("OnBack");
        EXPECT_EQ(world.store.getInt(keys::kWeaponStore), c.keyAfter);
        EXPECT_FALSE(shown(store->weaponBuy));
        EXPECT_EQ(shown(store->missionSelection), c.toBriefing);
        EXPECT_EQ(briefing->briefings, c.toBriefing ? 1 : 0) << "the briefing reloads the file and its pictures";
        EXPECT_EQ(shown(store->backMain), !c.toBriefing);
        EXPECT_EQ(shown(store->frontMain), !c.toBriefing);
    }
}

TEST_F(CatalogueStoreTest, TheBalanceIsRedrawnEveryFrameWhileTheStoreIsShown) {
    open();
    // The key is written directly, without any store operation, so the new texts can come only
    // from the frame that follows.
    world.store.setInt(keys::kGold, 321);
    world.frames(1);
    EXPECT_EQ(text(store->goldCount), "321");
    EXPECT_EQ(text(displays->weaponGold), "321");
    // Hides the panel but not the object that carries the store logic and the gold displays. Both
    // keep running, so the unchanged 321 below is the store's own decision to skip a hidden panel.
    store->weaponBuy->hide();
    world.store.setInt(keys::kGold, 5);
    world.frames(1);
    EXPECT_EQ(text(store->goldCount), "321") << "a hidden store is not redrawn";
    EXPECT_EQ(text(displays->weaponGold), "5") << "the gold displays are";
}

}  // namespace
}  // namespace qf

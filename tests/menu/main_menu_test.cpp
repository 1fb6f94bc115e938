// The menu scene's start and the main menu: the first-run settings, the return from a level
// onto the right page of the level selection, the settings toggles and slider, the panels
// the buttons open, the exit confirmation, the two pages it links to and the loadout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menu/menu_world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

using testing::MenuWorld;

/// The four toggles of the settings panel, the music object and the volume.
struct SoundView {
    // Each toggle is a pair of objects, one for on and one for off, and these four flags tell
    // which of them is active. The music object and the volume are kept apart from them because
    // opening the settings refreshes the images without touching what is heard.
    bool soundOn, soundOff, musicOn, musicOff, music;
    float volume;
    // The volume is compared exactly, which works because the expected values are 0 and 1 and a
    // float holds both without rounding.
    bool operator==(const SoundView&) const = default;
};

// Printed by the test library when two views differ. With everything on it reads "sound 10 music
// 10 playing 1 volume 1".
std::ostream& operator<<(std::ostream& out, const SoundView& v) {
    return out << "sound " << v.soundOn << v.soundOff << " music " << v.musicOn << v.musicOff << " playing "
               << v.music << " volume " << v.volume;
}

// Objects are asked for their own flag: the settings panel is closed while these are read.
SoundView soundView(MenuWorld& world) {
    const auto self = [&](const std::string& path) { return world.runtime.find(path)->activeSelf(); };
    // The music object is not under the settings panel, so shown() can be used for it while the
    // panel is closed.
    return {self("/Canvas/Settings/SoundOn"), self("/Canvas/Settings/SoundOff"), self("/Canvas/Settings/MusicOn"),
            self("/Canvas/Settings/MusicOff"), world.shown("/Music"), world.audio.volume()};
}

// In both constants the values follow the member order: sound on and off, music on and off, music
// playing, volume.
constexpr SoundView kAllOn{true, false, true, false, true, 1.0f};
constexpr SoundView kAllOff{false, true, false, true, false, 0.0f};

// This is the value the slider displays, which can differ from the stored one: a stored 0.05 is
// displayed as 0.1.
float sliderValue(MenuWorld& world) { return world.runtime.find("/Canvas/Settings/Sensitivity")->getComponent<Slider>()->value; }

// Only -1 keeps the player's settings. With the marker at 1, a stored 0.9 and both sounds off
// become 0.4 and both on; with -1 they stay, and the view follows them. Whatever it was before,
// the marker reads -1 after the start, so the next start leaves the settings alone.
TEST(MainMenu, TheFirstRunSettingsAreWrittenUnlessOncerReadsExactlyMinusOne) {
    struct Case {
        const char* reason;
        int oncer;
        float storedSensitivity;
        int music, sound;               // after the start
        float sensitivity;              // stored after the start
        float slider;                   // shown after the start
        SoundView view;
    };
    const Case cases[] = {
        {"fresh install: the defaults", 0, 0.0f, 1, 1, 0.4f, 0.4f, kAllOn},
        {"an odd marker writes them again over the player's settings", 1, 0.9f, 1, 1, 0.4f, 0.4f, kAllOn},
        {"written before: the player's settings stay", -1, 0.9f, 0, 0, 0.9f, 0.9f, kAllOff},
        {"the slider shows the stored value within its range and writes nothing back", -1, 0.05f, 0, 0, 0.05f, 0.1f,
         kAllOff},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kOncer, c.oncer);
        // The fresh install row writes no settings, so its keys are truly absent. The other rows
        // store values that differ from the defaults, which makes an overwrite visible.
        if (c.oncer != 0) {
            world.store.setInt(keys::kMusic, 0);
            world.store.setInt(keys::kSound, 0);
            world.store.setFloat(keys::kMouseSensitivity, c.storedSensitivity);
        }
        world.load(scenes::kMenu);
        EXPECT_EQ(world.store.getInt(keys::kMusic), c.music) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kSound), c.sound) << c.reason;
        EXPECT_FLOAT_EQ(world.store.getFloat(keys::kMouseSensitivity), c.sensitivity) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kOncer), -1) << c.reason;
        // The last row tells display and store apart: the slider stops at its lower end of 0.1
        // while the store, checked above, keeps 0.05.
        EXPECT_FLOAT_EQ(sliderValue(world), c.slider) << c.reason;
        EXPECT_EQ(soundView(world), c.view) << c.reason;
        EXPECT_EQ(world.clicks(), 0) << c.reason << ": the start plays no click";
    }
}

// The file must be absent before the load, otherwise finding it afterwards would prove nothing;
// the assertion therefore ends the test at once if it is there.
TEST(MainMenu, TheMenuStartFillsTheCatalogueStoreSoItsFileExists) {
    MenuWorld world;
    ASSERT_FALSE(std::filesystem::exists(world.scratch / "data" / "Weapons.xml"));
    world.load(scenes::kMenu);
    EXPECT_TRUE(std::filesystem::exists(world.scratch / "data" / "Weapons.xml"));
    EXPECT_EQ(world.store.getInt(keys::kFirstXml), 1);
    const WeaponData& store = world.component<WeaponData>();
    EXPECT_EQ(store.weaponType, 1) << "InitStore selects primary entry 1";
    EXPECT_EQ(store.weaponNumber, 1);
}

// Only InGame 1 counts as a return, and it is set back to 0 so that the next menu start is an
// ordinary one. Chapter then picks the page: 2 and 3 are reset to 0 after use, while 1 and the odd
// 7 stay stored. Without a return neither key changes, even when Chapter holds a valid page.
TEST(MainMenu, ComingBackFromALevelOpensTheLevelSelectionOnThePageOfChapter) {
    struct Case {
        const char* reason;
        int inGame, chapter;
        bool levelSelection;
        bool page1, page2, page3, left, right;
        int inGameAfter, chapterAfter;
    };
    const Case cases[] = {
        {"Chapter 1 (after level 30): page 1, and Chapter is kept", 1, 1, true, true, false, false, false, true, 0, 1},
        {"Chapter 2: page 2 with the left arrow", 1, 2, true, false, true, false, true, true, 0, 0},
        {"Chapter 3: page 3 with both arrows", 1, 3, true, false, false, true, true, true, 0, 0},
        {"Chapter 0: the page the scene shows", 1, 0, true, true, false, false, false, true, 0, 0},
        {"an odd Chapter is left alone", 1, 7, true, true, false, false, false, true, 0, 7},
        {"InGame 2 is not a return: main menu, both keys kept", 2, 3, false, true, false, false, false, true, 2, 3},
        {"no return: main menu", 0, 2, false, true, false, false, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.store.setInt(keys::kInGame, c.inGame);
        world.store.setInt(keys::kChapter, c.chapter);
        world.runtime.setTimeScale(0.0f);  // a level may leave a frozen clock behind
        world.load(scenes::kMenu);
        EXPECT_FLOAT_EQ(world.runtime.time().timeScale, 1.0f) << c.reason;
        EXPECT_EQ(world.shown("/Canvas/LevelPanel"), c.levelSelection) << c.reason;
        EXPECT_EQ(world.shown("/Canvas/MainBack"), !c.levelSelection) << c.reason;
        EXPECT_EQ(world.shown("/Canvas/MainFront"), !c.levelSelection) << c.reason;
        // The objects are asked for their own flag because in the rows without a return the panel
        // is hidden. shown() would then report page 1 as hidden, although its flag is on.
        const auto self = [&](const char* name) {
            return world.runtime.find(std::string("/Canvas/LevelPanel/") + name)->activeSelf();
        };
        EXPECT_EQ(self("Chapter 1"), c.page1) << c.reason;
        EXPECT_EQ(self("Chapter 2"), c.page2) << c.reason;
        EXPECT_EQ(self("Chapter 3"), c.page3) << c.reason;
        EXPECT_EQ(self("Left"), c.left) << c.reason;
        EXPECT_EQ(self("Right"), c.right) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kInGame), c.inGameAfter) << c.reason;
        EXPECT_EQ(world.store.getInt(keys::kChapter), c.chapterAfter) << c.reason;
    }
}

// The handlers are named after the button that is pressed, not after the result: OnSoundOn is the
// button visible while sound is on, and pressing it stores 0. Sound acts on the volume and leaves
// the music object active; music hides its object and leaves the volume at 1.
TEST(MainMenu, TheSettingsTogglesTurnTheirSettingTheOtherWayAndShowIt) {
    struct Step {
        const char* op;
        int sound, music;
        SoundView after;
        const char* reason;
    };
    const Step steps[] = {
        {"OnSetting", 1, 1, kAllOn, "the panel opens on the stored settings"},
        {"OnSoundOn", 0, 1, {false, true, true, false, true, 0.0f}, "the sound-on button turns sound off"},
        {"OnSoundOff", 1, 1, kAllOn, "the sound-off button turns it on"},
        {"OnMusicOn", 1, 0, {true, false, false, true, false, 1.0f}, "the music-on button stops the music"},
        {"OnMusicOff", 1, 1, kAllOn, "the music-off button starts it"},
        {"crossSetting", 1, 1, kAllOn, "closing changes nothing"},
    };
    MenuWorld world;
    world.load(scenes::kMenu);
    // The steps share one world and build on each other, starting from the first-run defaults of 1
    // and 1. Moving a step changes what the following ones should see.
    for (const Step& step : steps) {
        const int clicksBefore = world.clicks();
        MenuWorld::call(world.component<MainMenuUI>(), step.op);
        EXPECT_EQ(world.store.getInt(keys::kSound), step.sound) << step.reason;
        EXPECT_EQ(world.store.getInt(keys::kMusic), step.music) << step.reason;
        EXPECT_EQ(soundView(world), step.after) << step.reason;
        EXPECT_EQ(world.clicks(), clicksBefore + 1) << step.reason;
    }
    EXPECT_FALSE(world.shown("/Canvas/Settings"));
}

// Opening the panel and applying the sound are two separate steps. After OnSetting the images show
// off, while the music still plays at volume 1 as the start left it; AdjustSound then brings those
// in line. Only 1 means on, so the stored 2 ends up the same as 0.
TEST(MainMenu, OpeningTheSettingsSetsOnlyTheImagesAndOddValuesCountAsOff) {
    MenuWorld world;
    world.load(scenes::kMenu);
    // Written straight to the store once the menu is running, so OnSetting has to read the values
    // again to get the images right.
    world.store.setInt(keys::kSound, 2);
    world.store.setInt(keys::kMusic, 0);
    MenuWorld::call(world.component<MainMenuUI>(), "OnSetting");
    EXPECT_TRUE(world.shown("/Canvas/Settings"));
    EXPECT_EQ(soundView(world), (SoundView{false, true, false, true, true, 1.0f}))
        << "images off; the music and the volume wait for AdjustSound";
    MenuWorld::call(world.component<MainMenuUI>(), "AdjustSound");
    EXPECT_EQ(soundView(world), kAllOff) << "\"Sound\" 2 is off for the menu";
}

TEST(MainMenu, TheSliderStoresTheSensitivityWithoutAClick) {
    MenuWorld world;
    world.load(scenes::kMenu);
    MenuWorld::call(world.component<MainMenuUI>(), "OnSetting");
    const int clicksBefore = world.clicks();
    // No frame runs before the check, so the change must reach the store within this call. 0.75
    // differs from the default 0.4 and lies within the slider's range, so it is stored unaltered.
    world.runtime.find("/Canvas/Settings/Sensitivity")->getComponent<Slider>()->setValue(0.75f);
    EXPECT_FLOAT_EQ(world.store.getFloat(keys::kMouseSensitivity), 0.75f);
    EXPECT_EQ(world.clicks(), clicksBefore);
}

// Settings open over the main menu and leave both layers shown; the other three panels replace
// them. A new world has no clicks and the start adds none, so the count can be compared with
// exactly 1.
TEST(MainMenu, TheButtonsOpenTheirPanels) {
    struct Case {
        const char* op;
        const char* opened;  // shown afterwards
        bool mainMenu;       // both layers shown afterwards
    };
    const Case cases[] = {
        {"OnPlay", "/Canvas/LevelPanel", false},
        {"OnShop", "/Canvas/Shop", false},
        {"OnEXitGame", "/Canvas/Quit", false},
        {"OnSetting", "/Canvas/Settings", true},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), c.op);
        EXPECT_TRUE(world.shown(c.opened)) << c.op;
        EXPECT_EQ(world.shown("/Canvas/MainBack"), c.mainMenu) << c.op;
        EXPECT_EQ(world.shown("/Canvas/MainFront"), c.mainMenu) << c.op;
        EXPECT_EQ(world.clicks(), 1) << c.op;
    }
}

// The answer No must show both layers whatever their state. OnEXitGame hides both and the test
// shows one again, so code that merely flipped each layer would hide MainBack and fail.
TEST(MainMenu, TheExitConfirmationQuitsOrBringsBackBothLayers) {
    MenuWorld world;
    world.load(scenes::kMenu);
    MenuWorld::call(world.component<MainMenuUI>(), "OnEXitGame");
    world.setShown("/Canvas/MainBack", true);  // one layer shown, the other hidden
    MenuWorld::call(world.component<MainMenuUI>(), "OnNoQuit");
    EXPECT_TRUE(world.shown("/Canvas/MainBack"));
    EXPECT_TRUE(world.shown("/Canvas/MainFront")) << "both layers, also the one hidden before";
    EXPECT_FALSE(world.shown("/Canvas/Quit"));
    // Checked before Yes is pressed, so the request seen at the end can only come from OnYesQuit.
    EXPECT_FALSE(world.app.quitRequested());
    MenuWorld::call(world.component<MainMenuUI>(), "OnEXitGame");
    MenuWorld::call(world.component<MainMenuUI>(), "OnYesQuit");
    EXPECT_TRUE(world.app.quitRequested());
    // One click per handler: the exit button twice, then No and Yes once each.
    EXPECT_EQ(world.clicks(), 4);
}

// Comparing the whole list checks the address and also that the button opened exactly one page.
// More games and rate us lead to the same page.
TEST(MainMenu, TheLinksOpenThePagesOfTheAppsSettings) {
    struct Case {
        const char* op;
        const char* url;
    };
    const Case cases[] = {
        {"OnPriva", "https://store.test/privacy"},
        {"OnMoreGames", "https://store.test/strike"},
        {"OnRateUs", "https://store.test/strike"},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.load(scenes::kMenu);
        MenuWorld::call(world.component<MainMenuUI>(), c.op);
        EXPECT_EQ(world.app.openedUrls(), std::vector<std::string>{c.url}) << c.op;
        EXPECT_EQ(world.clicks(), 1) << c.op;
    }
}

// Two leftovers are planted that the loadout has to clear: the store flag at 1 and the selection
// on type 2. The store must open on type 1, entry 1, with the flag at 0.
TEST(MainMenu, TheLoadoutOpensTheCatalogueStoreOnItsPrimaryListAndLeadsBackHere) {
    MenuWorld world;
    world.store.setInt(keys::kWeaponStore, 1);  // left over from a briefing that was never closed
    world.load(scenes::kMenu);
    WeaponData& store = world.component<WeaponData>();
    // Set after the load, because the menu start itself selects type 1 and would overwrite an
    // earlier value.
    store.weaponType = 2;
    MenuWorld::call(world.component<MainMenuUI>(), "OnLoadout");
    EXPECT_TRUE(world.shown("/Canvas/Store"));
    EXPECT_FALSE(world.shown("/Canvas/MainBack"));
    EXPECT_FALSE(world.shown("/Canvas/MainFront"));
    EXPECT_EQ(store.weaponType, 1);
    EXPECT_EQ(store.weaponNumber, 1);
    EXPECT_EQ(world.store.getInt(keys::kWeaponStore), 0) << "the store's back button must return to the menu";
    // Only a lower bound, since the click comes from the store and its exact number is not what
    // this test fixes.
    EXPECT_GE(world.clicks(), 1) << "the store plays the click";
}

}  // namespace
}  // namespace qf

#pragma once
// A small game for the menu's tests: memory services, files whose persistent directory is
// a scratch directory and whose built-in catalogue is the shipped one, and three scenes
// built in code: a boot scene with the boot screen, a menu scene with the main menu, its
// settings and exit panels, the level selection (three pages, two arrows, 29 locks), the
// loading screen and the catalogue store, and an empty level scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/scratch_dir.hpp"
#include "support/game_types.hpp"
#include "menu/game_start.hpp"
#include "menu/level_controller.hpp"
#include "menu/loading_controller.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/main_ui_controller.hpp"
#include "platform/audio.hpp"
#include "platform/ui.hpp"
#include "state/catalogue_world.hpp"
#include "state/stored_keys.hpp"
#include "state/weapon_data.hpp"
#include "support/test_world.hpp"

namespace qf::testing {

/// The click clip every menu button of the test scenes plays.
inline constexpr char kClick[] = "click";

/// Builds objects of a scene under construction (dormant until the load wakes them).
class SceneBuilder {
public:
    explicit SceneBuilder(Runtime& runtime) : runtime_(runtime) {}
    GameObject* object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* made = runtime_.createDormant(name, parent);
        made->setActive(active);
        return made;
    }
    template <class T>
    T* add(GameObject* object) {
        return static_cast<T*>(runtime_.addDormantComponent(*object, typeInfoOf(typeid(T))));
    }

private:
    Runtime& runtime_;
};

inline void buildBootScene(Runtime& runtime) {
    SceneBuilder b(runtime);
    GameObject* boot = b.object("Boot");
    GameObject* canvas = b.object("Canvas");
    auto* start = b.add<GameStart>(boot);
    start->firstTimeReward = b.object("FirstTimeReward", canvas, false);
    start->loadingText = b.object("LoadingText", canvas, false);
    start->loading = b.object("Loading", canvas);
}

/// The settings panel's objects, wired into MainMenuUI.
inline void buildSettings(SceneBuilder& b, GameObject* canvas, MainMenuUI& ui) {
    GameObject* settings = b.object("Settings", canvas, false);
    ui.settingPanel = settings;
    ui.soundOnImage = b.object("SoundOn", settings);
    ui.soundOffImage = b.object("SoundOff", settings);
    ui.musicOnImage = b.object("MusicOn", settings);
    ui.musicOffImage = b.object("MusicOff", settings);
    auto* slider = b.add<Slider>(b.object("Sensitivity", settings));
    slider->minValue = 0.1f;  // a range that does not reach 0, as a designer may choose
    slider->maxValue = 1.0f;
    slider->value = 0.5f;
    slider->onValueChanged.push_back(Binding{Ref<GameObject>(), "MainMenuUI", "OnMouseSens", {}, false});
    ui.slider = slider;
}

/// The level selection: page 1 and the right arrow shown, pages 2 and 3 and the left arrow
/// hidden, a lock over every level but the first.
inline void buildLevelSelection(SceneBuilder& b, GameObject* canvas, LevelController& levels, MainUIController& start) {
    GameObject* panel = b.object("LevelPanel", canvas, false);
    levels.levelMain = start.LevelPanel = panel;
    levels.chapter1 = start.chapter1 = b.object("Chapter 1", panel);
    levels.chapter2 = start.chapter2 = b.object("Chapter 2", panel, false);
    levels.chapter3 = start.chapter3 = b.object("Chapter 3", panel, false);
    levels.leftButton = start.left = b.object("Left", panel, false);
    levels.rightButton = start.right = b.object("Right", panel);
    for (int level = 2; level <= keys::kLevelTotal; ++level) {
        levels.locks.emplace_back(b.object(fmt::format("Lock {}", level), panel));
    }
    GameObject* loading = b.object("LoadingPanel", canvas, false);
    levels.loadingPanel = loading;
    GameObject* script = b.object("LoadingScript", loading, false);
    b.add<LoadingController>(script);
    levels.loadingScript = script;
}

inline void buildMenuScene(Runtime& runtime) {
    SceneBuilder b(runtime);
    GameObject* cam = b.object("Main Camera");
    b.add<AudioSource>(cam);
    GameObject* music = b.object("Music");
    GameObject* controllers = b.object("Controllers");
    auto* store = b.add<WeaponData>(b.object("WeaponStore", controllers));
    auto* start = b.add<MainUIController>(b.object("MenuStart", controllers));
    GameObject* menuObject = b.object("MainMenu", controllers);
    auto* ui = b.add<MainMenuUI>(menuObject);
    auto* levels = b.add<LevelController>(b.object("Levels", controllers));

    GameObject* canvas = b.object("Canvas");
    ui->MainPanel1 = levels->backMain = start->Main1 = b.object("MainBack", canvas);
    ui->MainPanel2 = levels->frontMain = start->Main2 = b.object("MainFront", canvas);
    buildLevelSelection(b, canvas, *levels, *start);
    ui->LevelPanel = levels->levelMain;
    ui->shopPanel = b.object("Shop", canvas, false);
    ui->quitPanel = b.object("Quit", canvas, false);
    buildSettings(b, canvas, *ui);
    ui->slider->onValueChanged.front().target = menuObject;
    store->weaponBuy = b.object("Store", canvas, false);

    ui->backGroundMusic = music;
    ui->cam = levels->cam = store->cam = cam;
    ui->clickSound = levels->clickSound = store->clickSound = kClick;
    ui->weaponStore = start->weaponStoreInit = store;
}

/// Memory services, the three scenes and a runtime stepped on a fixed frame time.
class MenuWorld {
public:
    static constexpr double kFrame = 1.0 / 30.0;

    MenuWorld()
        : app(AppConfig{"https://store.test/strike", "https://store.test/privacy", false}),
          runtime(RuntimeServices{&store, &stats, &app, &audio, nullptr, &files}) {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        WeaponData::resetPersistentDataPaths();
        std::filesystem::create_directories(scratch / "data");
        files.persistent = scratch / "data";
        files.resources["Weapon"] = test::ScratchDir::read(std::string(QF_CONTENT_DIR) + "/resources/Weapon.xml");
        scenes.add(0, "Boot", buildBootScene);
        scenes.add(1, "Menu", buildMenuScene);
        scenes.add(2, "Level", [](Runtime& r) { r.createDormant("Level", nullptr); });
        runtime.setSceneSource(&scenes);
    }
    ~MenuWorld() { WeaponData::resetPersistentDataPaths(); }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame(kFrame);
    }
    /// Steps until `s` seconds of real time have passed.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    /// Loads scene `index` at once and runs its first frame (starts run), as a scenario's load.
    void load(int index) {
        runtime.loadSceneNow(index);
        frames(1);
    }

    /// The first component of type T in the loaded scenes.
    template <class T>
    T& component() {
        T* found = nullptr;
        runtime.forEachObject([&](GameObject& o) {
            if (found == nullptr) found = o.getComponent<T>();
        });
        if (found == nullptr) throw std::runtime_error("no component of the asked type in the scene");
        return *found;
    }
    /// Runs the bound operation `op` of `c` by its registered name, as a button does.
    static void call(Component& c, const std::string& op, const OpArg& arg = {}) {
        const OperationInfo* info = c.type().operation(op);
        if (info == nullptr) throw std::runtime_error(c.typeName() + " has no operation " + op);
        info->invoke(c, arg);
    }
    /// True when the object at `path` exists and is shown.
    bool shown(const std::string& path) const {
        const GameObject* o = runtime.find(path);
        if (o == nullptr) throw std::runtime_error("no object at " + path);
        return o->shown();
    }
    void setShown(const std::string& path, bool shown) {
        GameObject* o = runtime.find(path);
        if (o == nullptr) throw std::runtime_error("no object at " + path);
        o->setActive(shown);
    }
    /// One-shot plays of the click clip so far.
    int clicks() const {
        int n = 0;
        for (const OneShotPlay& play : audio.oneShots()) n += play.clip == kClick ? 1 : 0;
        return n;
    }

    test::ScratchDir scratch;
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app;
    RecordingAudioSystem audio;
    FakeFiles files;
    FunctionSceneSource scenes;
    Runtime runtime;
};

}  // namespace qf::testing

// The exit confirmation's quit on the headless host: a setting changed by the last button
// press before the quit, with no frame after it, is in the settings file once the game is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"
#include "host/session/game_session.hpp"
#include "support/game_types.hpp"
#include "menu/main_menu_ui.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(MainMenuQuit, TheLastPressBeforeTheQuitIsCommitted) {
    registerGameTypes(TypeRegistry::global());
    test::ScratchDir scratch;
    write(scratch / "content/scenes/scenes.json", R"({ "scenes": [ { "index": 1, "name": "Menu", "file": "menu.json" } ] })");
    write(scratch / "content/scenes/menu.json",
          R"({ "objects": [ { "name": "Menu", "components": [ { "type": "MainMenuUI" } ] } ] })");
    SessionOptions options;
    options.dataDir = scratch / "data";
    options.contentDir = scratch / "content";
    options.app = AppConfig{"https://store.test/strike", "https://store.test/privacy", false};
    std::string error;
    std::unique_ptr<GameSession> game = GameSession::open(options, {}, error);
    ASSERT_NE(game, nullptr) << error;
    game->runtime().loadSceneNow(1);
    game->runFrame(0.1);  // the first start writes "Sound" 1, committed at the end of the frame

    auto* menu = game->runtime().find("/Menu")->getComponent<MainMenuUI>();
    menu->OnSoundOn();  // a press between frames, as a scenario's call or a click before the quit
    menu->OnYesQuit();
    EXPECT_TRUE(game->app().quitRequested());
    game.reset();  // the host's loop ends here and takes the game down

    std::unique_ptr<SqliteStore> reopened = SqliteStore::open(scratch / "data", error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->getInt(keys::kSound), 0);
    EXPECT_EQ(reopened->getInt(keys::kOncer), -1);
}

}  // namespace
}  // namespace qf

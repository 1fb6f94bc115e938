// The menu folder's component types and content rules.
#include "menu/menu_registration.hpp"

#include "menu/adaptive_resolution_setting.hpp"
#include "menu/frame_cap.hpp"
#include "menu/game_settings.hpp"
#include "menu/game_sound.hpp"
#include "menu/cooldown_timer.hpp"
#include "menu/energy_timer.hpp"
#include "menu/game_start.hpp"
#include "menu/level_controller.hpp"
#include "menu/level_selection_progress.hpp"
#include "menu/level_test.hpp"
#include "menu/loading_controller.hpp"
#include "menu/loading_screen.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/main_ui_controller.hpp"
#include "menu/menu_content_rules.hpp"
#include "menu/quillfen_ad.hpp"
#include "menu/reload.hpp"
#include "menu/rewarded_video_ads.hpp"
#include "menu/simple_control.hpp"
#include "menu/spin_wheel.hpp"
#include "menu/stored_count_text.hpp"
#include "menu/target_frame.hpp"
#include "menu/test_script.hpp"
#include "menu/text_array.hpp"
#include "menu/update_gold.hpp"

namespace qf {

// Fills the caller's Registration in two parts: component types first, then the content rules that
// inspect some of them. Each type is paired by hand with a string equal to its class name. The
// compiler cannot check that pairing, so renaming a class leaves the old string in place until it
// is changed here too.
void registerMenu(Registration& into) {
    into.types.add<QuillfenAd>("QuillfenAd");
    into.types.add<GameStart>("GameStart");
    into.types.add<LoadingController>("LoadingController");
    into.types.add<RealTimeSpinner>("RealTimeSpinner");
    into.types.add<LoadingLevelText>("LoadingLevelText");
    into.types.add<LevelController>("LevelController");
    into.types.add<LevelSelectionProgress>("LevelSelectionProgress");
    into.types.add<LevelTest>("LevelTest");
    into.types.add<MainUIController>("MainUIController");
    into.types.add<MainMenuUI>("MainMenuUI");
    into.types.add<GameSound>("GameSound");
    into.types.add<TargetFrame>("TargetFrame");
    into.types.add<FrameCap>("FrameCap");
    into.types.add<Reload>("Reload");
    into.types.add<SimpleControl>("SimpleControl");
    into.types.add<TestScript>("TestScript");
    into.types.add<GameSettings>("GameSettings");
    into.types.add<AdaptiveResolutionSetting>("AdaptiveResolutionSetting");
    into.types.add<UpdateGold>("UpdateGold");
    into.types.add<StoredCountText>("StoredCountText");
    // Scenario calls such as `call RewardedVideoAds.waitReward` spell this string, so changing it
    // would break them even though the code still compiles.
    into.types.add<RewardedVideoAds>("RewardedVideoAds");
    into.types.add<SpinWheel>("SpinWheel");
    into.types.add<EnergyTimer>("EnergyTimer");
    into.types.add<StaticTime>("StaticTime");
    into.types.add<VideoTime>("VideoTime");
    // TextArray and TextArray1 share no base class below Component and reflect different fields
    // (only TextArray has "text" and "i"), so each needs its own entry.
    into.types.add<TextArray>("TextArray");
    into.types.add<TextArray1>("TextArray1");
    // Hands over level-locks and wheel-curves as functions without running them; they later visit
    // the LevelController and SpinWheel components of the scene they are given.
    addMenuContentRules(into.rules);
}

}  // namespace qf

/*
 * Ties component classes to the string names under which the given registry knows them, then
 * installs the shooter kit hooks. The function keeps no state of its own: the types go into the
 * registry the caller passes in. The long include list serves the template arguments, since each
 * add call needs the declaration of its class.
 */
#include "level/game_types.hpp"

#include "armory/weapon_controller.hpp"
#include "armory/weapon_selection.hpp"
#include "armory/weapon_upgradation.hpp"
#include "level/enemy_health.hpp"
#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/inventory_loadout.hpp"
#include "level/last_bullet_fire.hpp"
#include "level/panel_switch.hpp"
#include "level/rate_scene.hpp"
#include "level/shooter_kit_hooks.hpp"
#include "menu/frame_cap.hpp"
#include "menu/game_settings.hpp"
#include "menu/game_sound.hpp"
#include "menu/game_start.hpp"
#include "menu/level_controller.hpp"
#include "menu/level_test.hpp"
#include "menu/loading_controller.hpp"
#include "menu/main_menu_ui.hpp"
#include "menu/main_ui_controller.hpp"
#include "menu/quillfen_ad.hpp"
#include "menu/reload.hpp"
#include "menu/simple_control.hpp"
#include "menu/target_frame.hpp"
#include "menu/test_script.hpp"
#include "menu/rewarded_video_ads.hpp"
#include "menu/update_gold.hpp"
#include "menu/spin_wheel.hpp"
#include "menu/energy_timer.hpp"
#include "menu/cooldown_timer.hpp"
#include "menu/text_array.hpp"
#include "state/weapon_data.hpp"

namespace qf {

// A new component needs two things here: its header among the includes and an add line in this
// list. The compiler checks the class but not the string, so a misspelt name still builds. The
// string is also independent of the class name: renaming a class leaves its registered name as it
// was.
void registerGameTypes(TypeRegistry& registry) {
    registry.add<GameplayControl>("GameplayControl");
    registry.add<RateScene>("RateScene");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<QuillfenAd>("QuillfenAd");
    registry.add<GameStart>("GameStart");
    registry.add<LoadingController>("LoadingController");
    registry.add<LevelController>("LevelController");
    registry.add<LevelTest>("LevelTest");
    registry.add<MainUIController>("MainUIController");
    registry.add<MainMenuUI>("MainMenuUI");
    registry.add<GameSound>("GameSound");
    registry.add<TargetFrame>("TargetFrame");
    registry.add<FrameCap>("FrameCap");
    registry.add<Reload>("Reload");
    registry.add<SimpleControl>("SimpleControl");
    registry.add<TestScript>("TestScript");
    registry.add<GameSettings>("GameSettings");
    registry.add<WeaponData>("WeaponData");
    registry.add<UpdateGold>("UpdateGold");
    registry.add<RewardedVideoAds>("RewardedVideoAds");
    registry.add<SpinWheel>("SpinWheel");
    registry.add<EnergyTimer>("EnergyTimer");
    // StaticTime and VideoTime have no include named after them; their declarations arrive with
    // another header, so dropping an include that looks unused can break this list. The same goes
    // for TextArray1, Damager and HealthSystem1.
    registry.add<StaticTime>("StaticTime");
    registry.add<VideoTime>("VideoTime");
    registry.add<TextArray>("TextArray");
    registry.add<TextArray1>("TextArray1");
    registry.add<GunFire>("GunFire");
    registry.add<LastBulletFire>("LastBulletFire");
    registry.add<EnemyHealth>("EnemyHealth");
    registry.add<Damager>("Damager");
    registry.add<HealthSystem1>("HealthSystem1");
    registry.add<InventoryLoadout>("InventoryLoadout");
    registry.add<WeaponUpgradation>("WeaponUpgradation");
    registry.add<WeaponSelection>("WeaponSelection");
    registry.add<WeaponController>("WeaponController");
    // The game's side of the shooter kit goes in with its types: every host registers
    // them once at start-up, before the first scene.
    installShooterKitHooks();
}

}  // namespace qf

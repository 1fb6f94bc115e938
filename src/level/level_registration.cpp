// The level folder's component types and content rules.
#include "level/level_registration.hpp"

#include "level/audio_active.hpp"
#include "level/bullet_camera.hpp"
#include "level/camera_selection.hpp"
#include "level/combat_feedback.hpp"
#include "level/count_down.hpp"
#include "level/cut_scene_control.hpp"
#include "level/enemies_spawn.hpp"
#include "level/enemy_health.hpp"
#include "level/game_controller.hpp"
#include "level/general_script.hpp"
#include "level/grenade.hpp"
#include "level/level_flow.hpp"
#include "level/mission_content_rules.hpp"
#include "level/minimap_frame.hpp"
#include "level/mission_controller.hpp"
#include "level/player_spawn.hpp"
#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/inventory_loadout.hpp"
#include "level/last_bullet_fire.hpp"
#include "level/level_content_rules.hpp"
#include "level/panel_switch.hpp"
#include "level/rate_scene.hpp"
#include "level/shooter_kit_rules.hpp"

namespace qf {
namespace {

// Mission mode: the controller, the briefing, the countdown and the level scenery.
void registerMissionTypes(TypeRegistry& types) {
    // The string, not the C++ class name, is what scene data and bindings name a type by. Nothing
    // here ties the two together, so renaming a class must leave its string alone, and a mistyped
    // string still compiles.
    types.add<GameController>("GameController");
    // Despite the name this is the menu scene's briefing panel, so the types of this folder serve
    // the menu as well as the level.
    types.add<MissionController>("MissionController");
    types.add<CountDown>("CountDown");
    // Both flows' types are registered whichever mode is chosen; LevelFlow picks one flow at run
    // time, when it awakes.
    types.add<LevelFlow>("LevelFlow");
    types.add<GeneralScript>("GeneralScript");
    types.add<GeneralController>("GeneralController");
    types.add<EnemiesSpawn>("EnemiesSpawn");
    types.add<EnemiesSpawner>("EnemiesSpawner");
    types.add<PlayerSpawn>("PlayerSpawn");
    types.add<SoldierSpawn>("SoldierSpawn");
    // Easily swapped with PlayerSpawn above: that one copies a template at its own place, while
    // this one shows a player object the scene already holds.
    types.add<SpawnPlayer>("SpawnPlayer");
    types.add<CutSceneControl>("CutSceneControl");
    types.add<CutSceneShot>("CutSceneShot");
    types.add<TurnOffEnv>("TurnOffEnv");
    types.add<CameraSelection>("CameraSelection");
    types.add<CameraSwitch>("CameraSwitch");
    types.add<CamWait>("CamWait");
    types.add<AudioActive>("AudioActive");
    types.add<LaterDelay>("LaterDelay");
    types.add<Grenade>("Grenade");
}

}  // namespace

void registerLevel(Registration& into) {
    into.types.add<GameplayControl>("GameplayControl");
    into.types.add<RateScene>("RateScene");
    into.types.add<PanelSwitch>("PanelSwitch");
    into.types.add<GunFire>("GunFire");
    into.types.add<LastBulletFire>("LastBulletFire");
    into.types.add<EnemyHealth>("EnemyHealth");
    into.types.add<Damager>("Damager");
    into.types.add<HealthSystem1>("HealthSystem1");
    into.types.add<InventoryLoadout>("InventoryLoadout");
    into.types.add<ShooterKitRules>("ShooterKitRules");
    into.types.add<CombatFeedback>("CombatFeedback");
    into.types.add<BulletCamera>("BulletCamera");
    into.types.add<MinimapFrame>("MinimapFrame");
    registerMissionTypes(into.types);
    // Only named check functions are handed over here. Each takes the scene to check as an
    // argument, so no scene has to exist yet when this runs.
    addLevelContentRules(into.rules);
    addMissionContentRules(into.rules);
}

}  // namespace qf

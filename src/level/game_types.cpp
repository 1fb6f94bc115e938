#include "level/game_types.hpp"

#include "level/enemy_health.hpp"
#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/inventory_loadout.hpp"
#include "level/last_bullet_fire.hpp"
#include "level/panel_switch.hpp"
#include "level/rate_scene.hpp"
#include "level/shooter_kit_hooks.hpp"
#include "menu/load_scene_after.hpp"
#include "menu/quillfen_ad.hpp"
#include "state/weapon_data.hpp"

namespace qf {

void registerGameTypes(TypeRegistry& registry) {
    registry.add<GameplayControl>("GameplayControl");
    registry.add<RateScene>("RateScene");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<QuillfenAd>("QuillfenAd");
    registry.add<LoadSceneAfter>("LoadSceneAfter");
    registry.add<WeaponData>("WeaponData");
    registry.add<GunFire>("GunFire");
    registry.add<LastBulletFire>("LastBulletFire");
    registry.add<EnemyHealth>("EnemyHealth");
    registry.add<Damager>("Damager");
    registry.add<HealthSystem1>("HealthSystem1");
    registry.add<InventoryLoadout>("InventoryLoadout");
    // The game's side of the shooter kit goes in with its types: every host registers
    // them once at start-up, before the first scene.
    installShooterKitHooks();
}

}  // namespace qf

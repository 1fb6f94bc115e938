// The level folder's component types and content rules.
#include "level/level_registration.hpp"

#include "level/enemy_health.hpp"
#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/inventory_loadout.hpp"
#include "level/last_bullet_fire.hpp"
#include "level/level_content_rules.hpp"
#include "level/panel_switch.hpp"
#include "level/rate_scene.hpp"
#include "level/shooter_kit_hooks.hpp"

namespace qf {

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
    addLevelContentRules(into.rules);
    // The game's side of the shooter kit goes in with its types: every host registers
    // them once at start-up, before the first scene.
    installShooterKitHooks();
}

}  // namespace qf

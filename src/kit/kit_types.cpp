// Registration of the shooter kit's component types, each under its class name.
#include "kit/touch_control.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "platform/shooter_kit.hpp"

namespace qf {

// Ties each component class to the string the registry knows it by. The strings are written out by
// hand, so renaming a class leaves its registered name unchanged until the string here is edited
// too.
void registerKitTypes(TypeRegistry& registry) {
    registry.add<FpsPlayer>("FpsPlayer");
    registry.add<FpsController>("FpsController");
    registry.add<MouseLook>("MouseLook");
    registry.add<FpsWeapon>("FpsWeapon");
    registry.add<WeaponInventory>("WeaponInventory");
    registry.add<EnemyDamageReceiver>("EnemyDamageReceiver");
    registry.add<HitLocationReceiver>("HitLocationReceiver");
    registry.add<EnemyAI>("EnemyAI");
    registry.add<EnemyAttack>("EnemyAttack");
    registry.add<TouchControl>("TouchControl");
    registry.add<CameraSetup>("CameraSetup");
}

}  // namespace qf

#pragma once
// The shooter kit's public surface, one header per class under platform/shooter_kit/: the
// player, its controller, mouse look and camera set-up, weapons and the weapon inventory,
// enemies with their damage receivers, AI and attack. The kit lives in src/kit/ and knows nothing of the
// game's stored keys; the game reaches into it only through the events each world owns
// (platform/kit_events.hpp), raised at fixed moments. Include the one header a file needs;
// this one gathers them all and declares the kit's registration.
#include "platform/reflect.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"
#include "platform/shooter_kit/enemy_attack.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/fps_controller.hpp"
#include "platform/shooter_kit/fps_player.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"
#include "platform/shooter_kit/mouse_look.hpp"
#include "platform/shooter_kit/weapon_inventory.hpp"

namespace qf {

/// Registers the kit's component types.
void registerKitTypes(TypeRegistry& registry);

}  // namespace qf

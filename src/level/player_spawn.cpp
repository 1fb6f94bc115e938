/*
 * Brings a level's characters into play when their components start. Two of the components copy a
 * template at their own position and rotation through the shared copyAtMarker, while the third
 * reveals an object that is already in the scene.
 */
#include "level/player_spawn.hpp"

#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

GameObject* copyAtMarker(const Component& owner, const Ref<GameObject>& original, const char* field) {
    const GameObject* source = original.get();
    const GameObject& marker = owner.gameObject();
    if (source == nullptr) {
        log::error("{} at {}: {} is not set; nothing is made", owner.typeName(), marker.path(), field);
        return nullptr;
    }
    // The marker supplies the world placement; the template's own position is not used.
    return owner.world().instantiate(*source, marker.worldPosition(), marker.worldRotation());
}

// The returned copy is not kept, so this component has no hold on it afterwards.
void PlayerSpawn::start() { copyAtMarker(*this, player, "player"); }

void PlayerSpawn::reflect(TypeBuilder<PlayerSpawn>& t) { t.field("player", &PlayerSpawn::player); }

void SoldierSpawn::start() { copyAtMarker(*this, soldier, "soldier"); }

void SoldierSpawn::reflect(TypeBuilder<SoldierSpawn>& t) { t.field("soldier", &SoldierSpawn::soldier); }

void SpawnPlayer::start() {
    // An unset player is only a warning here, and the method carries on.
    if (!player) log::warning("SpawnPlayer at {}: player is not set", gameObject().path());
    setShown(player, true);
}

void SpawnPlayer::reflect(TypeBuilder<SpawnPlayer>& t) { t.field("player", &SpawnPlayer::player); }

}  // namespace qf

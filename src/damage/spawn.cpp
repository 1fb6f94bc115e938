// Spawn: another character on a key press.
#include "damage/spawn.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

void Spawn::update() {
    if (world().input().keyDown(kSpawnKey)) SpawnRightZombie();
}

void Spawn::SpawnRightZombie() {
    // Both references are scene data and may be unset; without this check the dereferences below
    // would fail, so a press then only logs a warning.
    if (!zombie || !spawnPoint) {
        log::warning("{}: Spawn: zombie and spawnPoint must both be set to spawn", gameObject().path());
        return;
    }
    // World pose rather than local, so the parents of the spawn point count too.
    world().instantiate(*zombie, spawnPoint->worldPosition(), spawnPoint->worldRotation());
}

void Spawn::reflect(TypeBuilder<Spawn>& t) {
    t.field("zombie", &Spawn::zombie).field("spawnPoint", &Spawn::spawnPoint).op("SpawnRightZombie",
                                                                                 &Spawn::SpawnRightZombie);
}

}  // namespace qf

/*
 * Brings enemies in by level number at the start and by kill count during play. One component
 * shows a single group from a list; the other polls the stored kill count until it reaches its
 * threshold, then shows its waves and hides itself.
 */
#include "level/enemies_spawn.hpp"

#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void EnemiesSpawn::start() {
    levelNumber = world().store().getInt(keys::kLevelCount);
    if (!keys::isLevelNumber(levelNumber)) return;
    // Level 1 uses entry 0; the check above keeps 0 from wrapping to a huge index.
    const auto index = static_cast<std::size_t>(levelNumber - 1);
    if (index >= spawnLevels.size() || !spawnLevels[index]) {
        log::error("EnemiesSpawn at {}: spawnLevels has no group for level {}", gameObject().path(), levelNumber);
        return;
    }
    setShown(spawnLevels[index], true);
}

void EnemiesSpawn::reflect(TypeBuilder<EnemiesSpawn>& t) {
    t.field("spawnLevels", &EnemiesSpawn::spawnLevels).minCount(keys::kLevelTotal);
    t.field("levelNumber", &EnemiesSpawn::levelNumber);
}

void EnemiesSpawner::start() {
    if (!waves) log::warning("EnemiesSpawner at {}: waves is not set; the check only hides it", gameObject().path());
    invokeRepeating([this] { CheckWaveSpawn(); }, kCheckPeriod, kCheckPeriod);
}

void EnemiesSpawner::CheckWaveSpawn() {
    if (fired_) return;
    // A count past the threshold also passes, so several kills between two checks are not missed.
    if (world().store().getInt(keys::kEnemyKilled) < enemiesKilled) return;
    // CheckWaveSpawn is also registered as an op, so cancelling the timer alone would not prevent
    // a second firing.
    fired_ = true;
    cancelInvokes();
    setShown(waves, true);
    gameObject().hide();
}

void EnemiesSpawner::reflect(TypeBuilder<EnemiesSpawner>& t) {
    t.field("waves", &EnemiesSpawner::waves).field("enemiesKilled", &EnemiesSpawner::enemiesKilled);
    t.op("CheckWaveSpawn", &EnemiesSpawner::CheckWaveSpawn);
}

}  // namespace qf

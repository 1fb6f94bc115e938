#pragma once
// Enemy groups and waves of a mission level. `EnemiesSpawn` shows the prepared group of the
// chosen level when it starts; `EnemiesSpawner` shows its wave once the kill counter has
// reached its threshold, checking 2 s after its start and then every 2 s of scaled time,
// and hides its own object when it fires (so it fires once).
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class EnemiesSpawn : public Component {
public:
    std::vector<Ref<GameObject>> spawnLevels;  ///< 30 enemy groups; entry n - 1 is level n
    int levelNumber = 0;                       ///< from "LevelCount"

    /// Shows the group of level "LevelCount" (1..30); any other number shows nothing.
    void start() override;
    static void reflect(TypeBuilder<EnemiesSpawn>& t);
};

class EnemiesSpawner : public Component {
public:
    Ref<GameObject> waves;  ///< the wave shown once the threshold is reached
    int enemiesKilled = 0;  ///< kill threshold ("EnemyKilled" at least this)

    static constexpr double kCheckPeriod = 2.0;  ///< scaled seconds: first check and period

    /// Schedules CheckWaveSpawn 2 s from now and every 2 s after.
    void start() override;
    /// Shows the wave and hides this object once "EnemyKilled" >= the threshold.
    void CheckWaveSpawn();
    static void reflect(TypeBuilder<EnemiesSpawner>& t);

private:
    bool fired_ = false;  // the wave has been shown; later checks change nothing
};

}  // namespace qf

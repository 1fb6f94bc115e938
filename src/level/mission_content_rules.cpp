// The content rules of mission levels: a spawn point per level, enemy groups and waves that
// add up to each level's total (and waves whose threshold can be reached), and the camera
// set-up that CamWait enables.
#include "level/mission_content_rules.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "level/camera_selection.hpp"
#include "level/enemies_spawn.hpp"
#include "level/game_controller.hpp"
#include "level/mission_tables.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "platform/shooter_kit.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Checks each GameController for one spawn point per level. A list that is too short is reported
// once with its size, and the entries it does have still go through checkLevelEntries. A list
// longer than the level total passes the size check.
void missionSpawns(const ContentScene& scene, ContentFindings& out) {
    forEachWith<GameController>(scene, [&out](GameObject& object, GameController& controller) {
        const auto need = static_cast<std::size_t>(keys::kLevelTotal);
        if (controller.Players.size() < need) {
            out.add(contentPath(object), "GameController.Players has " + std::to_string(controller.Players.size()) +
                                             " entries; levels 1..30 need a spawn point each");
        }
        checkLevelEntries(controller.Players, "GameController.Players", 1, "spawn point", object, out);
        // Arenas are all or nothing: an empty list ends the check here, while a list of 1 to 29
        // entries is reported as too short.
        if (controller.arenas.empty()) return;  // optional
        if (controller.arenas.size() < need) {
            out.add(contentPath(object), "GameController.arenas has " + std::to_string(controller.arenas.size()) +
                                             " entries; give none or one per level 1..30");
        }
        checkLevelEntries(controller.arenas, "GameController.arenas", 1, "arena", object, out);
    });
}

// Counts the object itself and its whole subtree, one for each object that carries an
// EnemyDamageReceiver. A group holding 2 enemies and a wave object with 3 more below it gives 5.
int enemiesUnder(const GameObject& object) {
    int count = object.getComponent<EnemyDamageReceiver>() != nullptr ? 1 : 0;
    for (const GameObject* child : object.children()) count += enemiesUnder(*child);
    return count;
}

// Gathers the spawners of the object and its whole subtree, parents before children. The pointers
// refer to components owned by the scene, so they must not outlive it.
void collectSpawners(GameObject& object, std::vector<EnemiesSpawner*>& out) {
    if (auto* spawner = object.getComponent<EnemiesSpawner>()) out.push_back(spawner);
    for (GameObject* child : object.children()) collectSpawners(*child, out);
}

// Waves open in threshold order: each needs that many kills among the enemies shown before it.
void checkWaves(GameObject& group, int levelNumber, ContentFindings& out) {
    std::vector<EnemiesSpawner*> spawners;
    collectSpawners(group, spawners);
    // Scene order need not follow the thresholds, and the running count below is only right when
    // waves are taken from the lowest threshold up.
    std::sort(spawners.begin(), spawners.end(),
              [](const EnemiesSpawner* a, const EnemiesSpawner* b) { return a->enemiesKilled < b->enemiesKilled; });
    // Starts from the enemies that are out before any wave: the whole group less those held in
    // waves. This relies on each wave object lying inside the group and on waves not being nested,
    // since otherwise enemies would be subtracted that were never counted, or subtracted twice.
    int shown = enemiesUnder(group);
    for (const EnemiesSpawner* spawner : spawners) shown -= spawner->waves ? enemiesUnder(*spawner->waves) : 0;
    for (const EnemiesSpawner* spawner : spawners) {
        // With 4 enemies in the group and 2 of them in one wave, shown starts at 2. A threshold of
        // 2 can be met, while a threshold of 3 is reported because only 2 enemies can be killed
        // before the wave opens.
        if (spawner->enemiesKilled > shown) {
            out.add(contentPath(spawner->gameObject()),
                    "EnemiesSpawner.enemiesKilled " + std::to_string(spawner->enemiesKilled) + " needs more kills than the " +
                        std::to_string(shown) + " enemies out before it in level " + std::to_string(levelNumber) +
                        "; the wave never appears");
        }
        // The wave's enemies count as out for the later waves, even when the wave itself was just
        // reported, so one bad threshold does not set off a finding for each wave after it.
        shown += spawner->waves ? enemiesUnder(*spawner->waves) : 0;
    }
}

void missionTotals(const ContentScene& scene, ContentFindings& out) {
    forEachWith<EnemiesSpawn>(scene, [&out](GameObject& object, EnemiesSpawn& spawn) {
        checkLevelEntries(spawn.spawnLevels, "EnemiesSpawn.spawnLevels", 1, "enemy group", object, out);
        // Entries beyond the level total are left out, which keeps level within 1..30 and so
        // guarantees that enemyTotal below returns a value to dereference.
        const std::size_t levels = std::min(spawn.spawnLevels.size(), static_cast<std::size_t>(keys::kLevelTotal));
        for (std::size_t i = 0; i < levels; ++i) {
            GameObject* group = spawn.spawnLevels[i].get();
            // An unset entry has no enemies to count, so neither the total nor the waves are
            // checked for it.
            if (group == nullptr) continue;
            const int level = static_cast<int>(i) + 1;
            const int total = *mission::enemyTotal(level);
            // Waves are part of the group's subtree, so this figure already includes them. Level 5
            // needs (5 + 1) / 2 + 1 = 4 enemies, whether they stand there from the start or arrive
            // in waves.
            const int found = enemiesUnder(*group);
            if (found != total) {
                out.add(contentPath(object), "EnemiesSpawn.spawnLevels[" + std::to_string(i) + "] holds " +
                                                 std::to_string(found) + " enemies with its waves; level " +
                                                 std::to_string(level) + " needs " + std::to_string(total));
            }
            checkWaves(*group, level, out);
        }
    });
}

void camWait(const ContentScene& scene, ContentFindings& out) {
    forEachWith<CamWait>(scene, [&out](GameObject& object, CamWait&) {
        // The CameraSetup must sit on the same object as the CamWait; one on a parent or child
        // does not satisfy the rule.
        if (object.getComponent<CameraSetup>() != nullptr) return;
        out.add(contentPath(object), "CamWait has no CameraSetup beside it to enable");
    });
}

}  // namespace

void addMissionContentRules(ContentRules& rules) {
    rules.add("mission-spawns", missionSpawns);
    rules.add("mission-totals", missionTotals);
    rules.add("cam-wait", camWait);
}

}  // namespace qf

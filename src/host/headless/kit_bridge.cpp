// The scenario's kit commands, acting through the kits' own entry points: TouchInput's
// setters, EnemyDamageReceiver::applyDamage, FpsWeapon::processHit and FpsPlayer::applyDamage.
#include "host/headless/kit_bridge.hpp"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/runtime.hpp"
#include "kit/kit_queries.hpp"
#include "kit/touch_input.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/shooter_kit.hpp"

namespace qf {
namespace {

bool isLiveEnemy(const EnemyDamageReceiver& receiver) {
    const GameObject& object = receiver.gameObject();
    return receiver.alive() && object.shown() && !object.destroyPending();
}

/// Live enemies in depth-first scene order.
std::vector<Ref<EnemyDamageReceiver>> liveEnemies(const Runtime& runtime) {
    std::vector<Ref<EnemyDamageReceiver>> found;
    runtime.forEachShownObject([&](GameObject& object) {
        for (const auto& component : object.components()) {
            auto* receiver = dynamic_cast<EnemyDamageReceiver*>(component.get());
            if (receiver != nullptr && isLiveEnemy(*receiver)) found.emplace_back(receiver);
        }
    });
    return found;
}

/// The first FpsPlayer on a shown object, or nullptr.
FpsPlayer* findPlayer(const Runtime& runtime) {
    FpsPlayer* found = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {
        if (found == nullptr) found = object.getComponent<FpsPlayer>();
    });
    return found;
}

/// The weapon in the player's hand: the current weapon of the first shown inventory.
FpsWeapon* weaponInHand(const Runtime& runtime) {
    FpsWeapon* found = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {
        if (found != nullptr) return;
        if (const auto* inventory = object.getComponent<WeaponInventory>()) found = inventory->currentWeapon();
    });
    return found;
}

/// The receiver's body: the centre of its collider (the object's origin without one).
Vec3 bodyCentre(const EnemyDamageReceiver& receiver) {
    const GameObject& object = receiver.gameObject();
    const Collider* body = object.getComponent<Collider>();
    const Vec3 centre = body != nullptr ? body->center * object.transform().localScale : Vec3(0.0f);
    return object.worldPosition() + object.worldRotation() * centre;
}

/// True when the hit lands on a live enemy: its whole-character receiver, or a hit location
/// whose character is alive.
bool reachesLiveEnemy(const RaycastHit& hit) {
    const GameObject* object = hit.object.get();
    if (object == nullptr) return false;
    if (const auto* receiver = object->getComponent<EnemyDamageReceiver>()) return isLiveEnemy(*receiver);
    if (const auto* location = object->getComponent<HitLocationReceiver>()) {
        const EnemyDamageReceiver* character = location->character.get();
        return character != nullptr && isLiveEnemy(*character);
    }
    return false;
}

/// "there is no live enemy", "there is only 1 live enemy", "there are only 3 live enemies".
std::string liveEnemyCount(std::size_t count) {
    if (count == 0) return "there is no live enemy";
    if (count == 1) return "there is only 1 live enemy";
    return fmt::format("there are only {} live enemies", count);
}

std::string killEnemies(Runtime& runtime, int count) {
    const std::vector<Ref<EnemyDamageReceiver>> enemies = liveEnemies(runtime);
    if (count < 0) return fmt::format("kill-enemies {}: the count must not be negative", count);
    if (static_cast<int>(enemies.size()) < count) {
        return fmt::format("kill-enemies {}: {} in the loaded scenes", count, liveEnemyCount(enemies.size()));
    }
    const FpsPlayer* player = findPlayer(runtime);
    for (int i = 0; i < count; ++i) {
        EnemyDamageReceiver* enemy = enemies[static_cast<std::size_t>(i)].get();
        // An earlier death may have taken this one with it (an onDie listener, a scene load).
        if (enemy == nullptr || !isLiveEnemy(*enemy)) {
            return fmt::format("kill-enemies {}: enemy {} of {} was gone before its turn", count, i + 1, count);
        }
        DamageInfo hit;
        hit.damage = enemy->hitPoints + 1.0f;
        hit.fromPlayer = true;
        if (player != nullptr) {
            hit.attacker = Ref<GameObject>(&player->gameObject());
            hit.attackerPosition = player->gameObject().worldPosition();
            const Vec3 toEnemy = enemy->gameObject().worldPosition() - hit.attackerPosition;
            if (glm::length(toEnemy) > 1e-4f) hit.direction = glm::normalize(toEnemy);
        }
        runtime.guarded(*enemy, "applyDamage", [&] { enemy->applyDamage(hit); });
    }
    return {};
}

/// Where the weapon's rays start: its muzzle, else the main camera.
std::optional<Vec3> muzzlePosition(const Runtime& runtime, const FpsWeapon& weapon) {
    if (const GameObject* muzzle = weapon.muzzle.get()) return muzzle->worldPosition();
    if (const Camera* camera = Camera::main(runtime)) return camera->gameObject().worldPosition();
    return std::nullopt;
}

/// The nearest live enemy to `from`; `enemies` is not empty.
EnemyDamageReceiver& nearestEnemy(const std::vector<Ref<EnemyDamageReceiver>>& enemies, Vec3 from) {
    EnemyDamageReceiver* nearest = enemies.front().get();
    float best = glm::length(bodyCentre(*nearest) - from);
    for (const Ref<EnemyDamageReceiver>& enemy : enemies) {
        const float distance = glm::length(bodyCentre(*enemy) - from);
        if (distance < best) {
            best = distance;
            nearest = enemy.get();
        }
    }
    return *nearest;
}

/// The first hit of the weapon's ray, looking past the shooter's own body as a fired round does.
std::optional<RaycastHit> weaponRay(Runtime& runtime, const FpsWeapon& weapon, Vec3 origin, Vec3 direction) {
    const FpsPlayer* owner = weapon.owner();
    const GameObject* shooter = owner != nullptr ? &owner->gameObject() : &weapon.gameObject();
    return kit::raycastPast(runtime.physics(), origin, direction, weapon.range, weapon.hitMask, shooter);
}

std::string shootEnemy(Runtime& runtime) {
    FpsWeapon* weapon = weaponInHand(runtime);
    if (weapon == nullptr) return "shoot-enemy: the player has no weapon in hand";
    const std::optional<Vec3> origin = muzzlePosition(runtime, *weapon);
    if (!origin) return "shoot-enemy: the weapon has no muzzle and no object tagged MainCamera is shown";
    const std::vector<Ref<EnemyDamageReceiver>> enemies = liveEnemies(runtime);
    if (enemies.empty()) return "shoot-enemy: no live enemy in the loaded scenes";
    const EnemyDamageReceiver& target = nearestEnemy(enemies, *origin);
    const std::string targetPath = target.gameObject().path();
    const Vec3 toTarget = bodyCentre(target) - *origin;
    const float distance = glm::length(toTarget);
    const Vec3 direction = distance > 1e-4f ? toTarget / distance : Vec3(0.0f, 0.0f, 1.0f);
    const std::optional<RaycastHit> hit = weaponRay(runtime, *weapon, *origin, direction);
    if (!hit) {
        return fmt::format("shoot-enemy: the shot toward {} ({:.1f} m away) hit nothing within the weapon's {} m",
                           targetPath, distance, weapon->range);
    }
    if (!reachesLiveEnemy(*hit)) {
        const GameObject* blocker = hit->object.get();
        return fmt::format("shoot-enemy: the shot toward {} was stopped by {} at {:.1f} m", targetPath,
                           blocker != nullptr ? blocker->path() : std::string("a removed object"), hit->distance);
    }
    runtime.guarded(*weapon, "processHit", [&] { weapon->processHit(*hit); });
    return {};
}

std::string hurtPlayer(Runtime& runtime, const char* command, float damage, bool lethal) {
    FpsPlayer* player = findPlayer(runtime);
    if (player == nullptr) return fmt::format("{}: no player in the loaded scenes", command);
    if (lethal) damage = player->hitPoints;
    runtime.guarded(*player, "applyDamage", [&] { player->applyDamage(damage); });
    return {};
}

}  // namespace

ScenarioKits kitScenarioHooks(Runtime& runtime, TouchInput& input) {
    ScenarioKits kits;
    kits.key = [&input](const std::string& name, bool down) { input.setKey(name, down); };
    kits.button = [&input](const std::string& name, bool down) { input.setButton(name, down); };
    kits.axis = [&input](const std::string& name, float value) { input.setAxis(name, value); };
    // `pointer` moves the pointer without touching the screen; `tap` touches where it is.
    kits.pointer = [&input](float x, float y) { input.setPointer(Vec2(x, y), false); };
    kits.pointerDown = [&input](bool down) { input.setPointerDown(down); };
    kits.killEnemies = [&runtime](int count) { return killEnemies(runtime, count); };
    kits.shootEnemy = [&runtime] { return shootEnemy(runtime); };
    kits.hurtPlayer = [&runtime](float damage) { return hurtPlayer(runtime, "hurt-player", damage, false); };
    kits.killPlayer = [&runtime] { return hurtPlayer(runtime, "kill-player", 0.0f, true); };
    kits.enemiesAlive = [&runtime] { return static_cast<int>(liveEnemies(runtime).size()); };
    return kits;
}

}  // namespace qf

#pragma once
// The scenario's way into the touch-input kit and the shooter kit. Each hook is set by
// whoever wires that kit into the session; a hook left empty makes the commands and
// conditions that need it fail with "not available yet".
#include <functional>
#include <string>

namespace qf {

struct ScenarioKits {
    // Touch-input kit: state that holds from the next frame on.
    std::function<void(const std::string& name, bool down)> key;
    std::function<void(const std::string& name, bool down)> button;
    std::function<void(const std::string& name, float value)> axis;
    std::function<void(float x, float y)> pointer;
    /// Primary pointer contact at the pointer's position.
    std::function<void(bool down)> pointerDown;

    // Shooter kit. Each returns why it could not act (empty when it did).
    std::function<std::string(int count)> killEnemies;
    std::function<std::string()> shootEnemy;
    std::function<std::string(float damage)> hurtPlayer;
    std::function<std::string()> killPlayer;
    /// Live enemies in the loaded scenes.
    std::function<int()> enemiesAlive;

    // The damage system. Each returns why it could not act (empty when it did).
    std::function<std::string(const std::string& tag, float damage, int weaponType)> hitLimb;
    std::function<std::string()> explodeCharacter;
};

}  // namespace qf

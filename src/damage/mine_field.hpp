#pragma once
// The mine field: mines that blow a character apart, the goal, and the level manager that
// shows the lose or win object and restarts the scene.
#include "damage/limb_events.hpp"
#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// On the object tagged "LevelManager".
class MineLevelManager : public Component {
public:
    static constexpr double kRestartSeconds = 3.0;  ///< scaled seconds from the end to the reload

    Ref<GameObject> deadObj;  ///< shown when the level is lost
    Ref<GameObject> winObj;   ///< shown when the level is won

    /// Shows deadObj and starts the restart routine.
    void Lose();
    /// Shows winObj and starts the restart routine.
    void Win();
    /// Waits kRestartSeconds, then reloads the current scene.
    Routine RestartLevel();
    /// Loads the scene named "MainMenu".
    void MainMenu();
    static void reflect(TypeBuilder<MineLevelManager>& t);
};

/// A mine: every body part of a character that enters its trigger blows that character up.
class MineScript : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<MineScript>&) {}
};

/// On a character: its explosion loses the level.
class ExplodeCharacter : public Component, public IExplosionEventHandler {
public:
    Ref<MineLevelManager> manager;  ///< on the object tagged "LevelManager", looked up at start

    void start() override;
    void OnExplosion(Vec3 position, Vec3 direction) override;
    static void reflect(TypeBuilder<ExplodeCharacter>& t);
};

/// The goal: a collider on layer 13 (the mover) entering its trigger wins the level.
class MineWin : public Component {
public:
    Ref<MineLevelManager> manager;  ///< on the object tagged "LevelManager", looked up at start

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void reflect(TypeBuilder<MineWin>& t);
};

}  // namespace qf

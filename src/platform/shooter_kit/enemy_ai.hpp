#pragma once
// The kit's enemy AI: idle, chase, attack.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/fps_player.hpp"

namespace qf {

enum class EnemyState { Idle, Chase, Attack };

/// Enemy AI: idle until it sees the player, then chases; attacks with a line of sight.
class EnemyAI : public Component {
public:
    float sightRange = 40.0f;   ///< metres
    float attackRange = 20.0f;  ///< metres
    float moveSpeed = 2.5f;     ///< metres per second
    int state = 0;              ///< EnemyState as int (for scene data and scenarios)
    Ref<GameObject> eyes;       ///< where sight rays start; empty: the object
    /// The player it hunts: the first shown FpsPlayer of the scene (cached), or nullptr.
    FpsPlayer* player();
    void update() override;
    static void reflect(TypeBuilder<EnemyAI>& t);

private:
    Ref<FpsPlayer> player_;
};

}  // namespace qf

#pragma once
// The kit's damage receiver of a whole enemy character.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/damage_info.hpp"

namespace qf {

class AudioSource;
class EnemyAI;

/// The damage receiver of a whole enemy character.
class EnemyDamageReceiver : public Component {
public:
    float hitPoints = 100.0f;
    Ref<EnemyAI> ai;               ///< the character's AI (same object when empty)
    Ref<GameObject> deadBody;      ///< template swapped in on death; empty: ragdoll
    std::vector<Ref<Rigidbody>> ragdollBodies;  ///< made dynamic on death
    Ref<AudioSource> voice;        ///< stopped on death
    // Field the game adds: bindings run once on death. The kit never runs them: the game's
    // enemyDied listener does (world().runBindings(onDie)).
    std::vector<Binding> onDie;

    bool alive() const { return hitPoints > 0.0f; }
    /// Ignored when already dead. Subtracts the damage and raises enemyDamaged; at 0 or less
    /// raises enemyDied, then does the kit's death handling (voice stopped, dead body or ragdoll).
    void applyDamage(const DamageInfo& hit);
    /// The AI that drives this character, or nullptr.
    EnemyAI* characterAI() const;
    static void reflect(TypeBuilder<EnemyDamageReceiver>& t);
};

}  // namespace qf

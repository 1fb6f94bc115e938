#pragma once
// The kit's enemy gun: shots at the player while its AI attacks.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"

namespace qf {

/// An enemy's gun: shots at the player while its AI attacks.
class EnemyAttack : public Component {
public:
    float damagePerShot = 10.0f;
    float shotsPerSecond = 1.0f;
    float hitChance = 1.0f;     ///< 0..1, deterministic by the world's random stream
    Ref<EnemyAI> ai;            ///< same object when empty
    // Field the game adds: the level number.
    int levelNumber = 0;
    /// The AI whose Attack state drives the shots, or nullptr.
    EnemyAI* attackAI() const;
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<EnemyAttack>& t);

private:
    double sinceShot_ = 0.0;  // scaled seconds attacking since the last shot
};

}  // namespace qf

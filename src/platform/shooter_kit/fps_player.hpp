#pragma once
// The kit's player character: hit points, damage and death.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

/// The player character: hit points, damage, death ("Die" message). The kit never decides
/// on its own that the player is dead: a playerDamaged listener sends "Die".
class FpsPlayer : public Component {
public:
    float hitPoints = 100.0f;
    float maxHitPoints = 100.0f;
    bool dead = false;
    // Fields the game adds: the health bar and the level number.
    Ref<Image> healthBar;  ///< fill = health; looked up by tag "HealthBar" when empty
    int levelNumber = 0;   ///< copied from the chosen level at start

    /// Subtracts damage (ignored once dead), then raises playerDamaged.
    void applyDamage(float damage);
    /// The kit's death: disables control and weapons, then (the first time) raises
    /// playerDied. Sent as the message "Die".
    void Die();

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<FpsPlayer>& t);
};

}  // namespace qf

#pragma once
// The game's rules inside the shooter kit, as one listener of the kit's events: it counts
// enemy deaths, reports the player's death, drives the health bar and the ammunition text,
// starts the last-bullet projectile at the final enemy, applies the stored look
// sensitivity and scales enemy damage with the level. One sits in every level scene (on
// the level controller's object); a scene without one plays the kit as it is.
#include "platform/component.hpp"
#include "platform/event_channel.hpp"
#include "platform/reflect.hpp"

namespace qf {

class ShooterKitRules : public Component {
public:
    /// Connects to the world's kit events, before any kit component of the scene starts.
    void awake() override;
    static void reflect(TypeBuilder<ShooterKitRules>& t);

private:
    // Held for as long as this component lives; each disconnects when it goes.
    Connection enemyDied_, weaponHit_, weaponFrame_, playerStarted_, playerFrame_, playerDamaged_,
        mouseLookFrame_, enemyAttackStarted_;
};

}  // namespace qf

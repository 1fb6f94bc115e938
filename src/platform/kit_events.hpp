#pragma once
// The shooter kit's events, owned by each world (`world().kitEvents()`). The kit raises them
// at fixed moments; the game's components connect to them (see platform/event_channel.hpp
// for the order of listeners, the guard and the scoped connection). Every listener of one
// event runs before the kit goes on, so "before" and "after" below are relative to the
// kit's own handling of that moment.
#include "platform/event_channel.hpp"

namespace qf {

class EnemyAttack;
class EnemyDamageReceiver;
class FpsPlayer;
class FpsWeapon;
class MouseLook;
class WeaponInventory;
struct DamageInfo;
struct RaycastHit;

struct ShooterKitEvents {
    // Damage and death.
    /// A hit on a live enemy, after the kit subtracted its damage (the killing hit too, and
    /// then before enemyDied). Hits on an enemy already at 0 or less raise nothing.
    Channel<EnemyDamageReceiver&, const DamageInfo&> enemyDamaged{"enemyDamaged"};
    /// An enemy's hit points reached 0 or less, once per enemy, before the kit's death
    /// handling (voice stopped, AI and attacks off, dead body or ragdoll).
    Channel<EnemyDamageReceiver&, const DamageInfo&> enemyDied{"enemyDied"};
    /// Damage to a live player, after the kit subtracted it (argument: the damage). The kit
    /// never judges the player dead: a listener sends "Die".
    Channel<FpsPlayer&, float> playerDamaged{"playerDamaged"};
    /// The player's first Die, after the kit's death handling (control, look, weapons off).
    Channel<FpsPlayer&> playerDied{"playerDied"};
    /// A fired round hit something, before any damage: the first listener that returns true
    /// claims the hit (the kit then deals no damage, as for the last bullet) and the later
    /// ones are not asked. The impact effect plays either way.
    ClaimChain<FpsWeapon&, const RaycastHit&> weaponHit{"weaponHit"};

    // Starts and frames.
    /// The player starts, before its first update.
    Channel<FpsPlayer&> playerStarted{"playerStarted"};
    /// Every frame of the player (the whole of FpsPlayer::update).
    Channel<FpsPlayer&> playerFrame{"playerFrame"};
    /// Every frame of a shown weapon, after it reloaded and fired.
    Channel<FpsWeapon&> weaponFrame{"weaponFrame"};
    /// Every frame of the mouse look, after its smoothed frame time moved and before it turns.
    Channel<MouseLook&> mouseLookFrame{"mouseLookFrame"};
    /// An enemy attack starts.
    Channel<EnemyAttack&> enemyAttackStarted{"enemyAttackStarted"};
    /// The weapon inventory starts, before it chooses and shows its first weapon: listeners
    /// may set slots owned, their damage and the first weapon.
    Channel<WeaponInventory&> inventoryStarting{"inventoryStarting"};
};

}  // namespace qf

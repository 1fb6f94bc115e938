#pragma once
// The shooter kit's public surface: the player, its controller and mouse look, weapons and
// the weapon inventory, enemies with their damage receivers, AI and attack. The kit lives in
// src/kit/ and knows nothing of the game's stored keys; the game reaches into it only
// through the events each world owns (platform/kit_events.hpp), raised at fixed moments.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class AudioSource;

/// One hit on a whole character.
struct DamageInfo {
    float damage = 0.0f;
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< attack direction
    Vec3 attackerPosition{0.0f};
    Ref<GameObject> attacker;
    bool fromPlayer = false;
    bool explosion = false;
    Ref<GameObject> hitBody;  ///< the body part hit, if any
    float bodyForce = 0.0f;   ///< impulse given to the hit body on death
};

// ---------------------------------------------------------------------------- player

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

/// The capsule character controller driven by the "Horizontal" and "Vertical" axes.
class FpsController : public Component {
public:
    float walkSpeed = 4.0f;  ///< metres per second
    float radius = 0.4f;     ///< capsule, metres
    float height = 1.8f;
    bool controlEnabled = true;
    void update() override;
    static void reflect(TypeBuilder<FpsController>& t);
};

/// Mouse look: turns the player (yaw) and its camera child (pitch) by the look axes.
class MouseLook : public Component {
public:
    float sensitivity = 2.0f;
    float minimumPitch = -80.0f;  ///< degrees
    float maximumPitch = 80.0f;
    Ref<GameObject> pitchTarget;  ///< usually the camera; empty: yaw only
    float smoothDeltaTime = 0.0f; ///< smoothed scaled frame time (s)
    float pitch = 0.0f;           ///< current pitch of pitchTarget, degrees, up positive
    void update() override;
    static void reflect(TypeBuilder<MouseLook>& t);
};

// ---------------------------------------------------------------------------- weapons

/// A gun: magazine, reload, fire rate, integer damage, ray-cast hits and impact effects.
class FpsWeapon : public Component {
public:
    int damage = 10;              ///< per hit
    int roundsPerMagazine = 30;
    int roundsLeft = 30;
    float fireRate = 8.0f;        ///< rounds per second
    float reloadSeconds = 1.5f;   ///< scaled seconds
    float range = 200.0f;         ///< metres
    int hitMask = kDefaultRaycastLayers;
    bool owned = false;           ///< carried by the player (set by the inventory)
    Ref<GameObject> muzzle;       ///< where rays start; empty: the main camera
    Ref<GameObject> impactEffect; ///< template copied at each hit point
    Ref<AudioSource> audio;
    std::string fireClip = "shot";
    bool reloading = false;
    // Fields the game adds: the ammunition text and the last-bullet projectile.
    Ref<Text> bulletCount;
    Ref<GameObject> bullet;       ///< template of the last-bullet projectile
    Ref<GameObject> bulletPoint;  ///< where the projectile starts

    /// Fires one round if ready (not reloading, rounds left, fire interval passed); the
    /// round that empties the magazine, or a pull on an empty one, starts a reload.
    bool fire();
    /// Starts a reload (if not full and not already reloading).
    void reload();
    /// The per-hit routine: the weaponHit chain first; unless a listener claimed the hit,
    /// damage to the receiver hit; then the impact effect.
    void processHit(const RaycastHit& hit);
    /// The player carrying this weapon (the nearest FpsPlayer above it), or nullptr.
    FpsPlayer* owner() const;
    /// Scaled time at which the last round left (negative before the first): the
    /// renderer's muzzle flash.
    double lastShotTime() const { return lastShotTime_; }

    void update() override;
    static void reflect(TypeBuilder<FpsWeapon>& t);

private:
    double nextFireTime_ = 0.0;    // scaled time from which the next round may leave
    double reloadEndTime_ = 0.0;   // scaled time at which the running reload fills up
    double lastShotTime_ = -1.0;
};

/// The player's ordered weapon slots (weapon objects), the first weapon, switching.
class WeaponInventory : public Component {
public:
    std::vector<Ref<FpsWeapon>> slots;  ///< ordered scene data; slot numbers count from 0
    int firstWeapon = 0;                ///< slot shown at start
    int current = -1;                   ///< slot in hand

    /// Shows the weapon of slot `slot` (if owned) and hides the others.
    void switchTo(int slot);
    /// The next owned slot after the current one.
    void OnNextWeapon();
    FpsWeapon* currentWeapon() const;

    void start() override;
    static void reflect(TypeBuilder<WeaponInventory>& t);
};

// ---------------------------------------------------------------------------- enemies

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

/// A hit location (head, limb) that forwards damage to its character.
class HitLocationReceiver : public Component {
public:
    Ref<EnemyDamageReceiver> character;
    float multiplier = 1.0f;
    /// Forwards damage x multiplier to the character, with this object as the hit body.
    void applyDamage(float damage, Vec3 direction, Vec3 attackerPosition, Ref<GameObject> attacker,
                     bool fromPlayer, bool explosion);
    static void reflect(TypeBuilder<HitLocationReceiver>& t);
};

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

/// Registers the kit's component types.
void registerKitTypes(TypeRegistry& registry);

}  // namespace qf

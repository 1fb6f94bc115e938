#pragma once
// The kit's gun: magazine, reload, fire rate, ray-cast hits and impact effects.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include <string>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class AudioSource;
class FpsPlayer;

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

}  // namespace qf

#pragma once
// The event contracts of the damage model. Any component may implement one or more; a
// character reaches them only by event delivery to one object (World::deliver): every
// shown, enabled component of that object that implements the contract, in component order.
#include "platform/math.hpp"

namespace qf {

class GameObject;

/// A character lost a part, or died.
class ILimbEventHandler {
public:
    virtual ~ILimbEventHandler() = default;
    /// Part `limbID` was severed; `spawnedLimb` is its new loose copy (nullptr when none was
    /// made), `removedLimb` the hit object that caused it.
    virtual void OnLimbDeath(int limbID, GameObject* spawnedLimb, GameObject* removedLimb, Vec3 attackerPosition,
                             Vec3 attackerDirection) = 0;
    /// The character died; `ragdoll` is its new ragdoll copy.
    virtual void OnDeath(GameObject& ragdoll) = 0;
};

/// A character took a hit.
class ILimbHitEventHandler {
public:
    virtual ~ILimbHitEventHandler() = default;
    /// On part `limbID` (20: the hit object's tag names no part).
    virtual void OnLimbHit(int limbID) = 0;
};

/// A character was blown apart.
class IExplosionEventHandler {
public:
    virtual ~IExplosionEventHandler() = default;
    virtual void OnExplosion(Vec3 position, Vec3 direction) = 0;
};

/// Heals sent to a character (HealingEvents sends them, HealingStarterScript applies them).
class IHealingEventHandler {
public:
    virtual ~IHealingEventHandler() = default;
    /// Total health += amount, at most its maximum.
    virtual void AddHealth(float amount) = 0;
    /// Each of the thirteen part healths += amount, each at most its maximum.
    virtual void AddLimbHealth(float amount) = 0;
    /// The part health of healing id `limbID` (0..12) += amount, at most its maximum.
    virtual void AddLimbHealthSelective(float amount, int limbID) = 0;
};

}  // namespace qf

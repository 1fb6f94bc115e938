#pragma once
// The hand grenade the mission HUD throws: a physics body that explodes after its fuse or
// when it touches something other than its thrower, damaging every live enemy within its
// radius through the kit's damage receivers (less with distance) and pushing the rigid
// bodies around it.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Grenade : public Component {
public:
    float fuseSeconds = 2.5f;  ///< scaled seconds from the throw to the explosion
    float radius = 7.0f;       ///< metres
    float damage = 250.0f;     ///< at the centre; falls off linearly to 0 at the radius
    float push = 12.0f;        ///< impulse at the centre, newton-seconds
    std::string clip = "explosion";  ///< played on its audio source when it explodes
    Ref<GameObject> thrower;   ///< the player; its colliders do not set it off
    bool exploded = false;

    void start() override;
    /// Touching anything but the thrower sets it off.
    void onTriggerEnter(Collider& other) override;
    /// Damages and pushes what is in reach, then removes the grenade (once).
    void Explode();
    static void reflect(TypeBuilder<Grenade>& t);

private:
    void damageEnemies(Vec3 centre);
    void pushBodies(Vec3 centre);
};

/// How much of the centre's effect reaches `distance` metres: 1 at the centre, 0 at `radius`.
float explosionFalloff(float distance, float radius);

}  // namespace qf

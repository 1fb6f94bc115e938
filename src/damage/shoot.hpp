#pragma once
// The range's pointer gun: each "Fire1" press casts a ray from the main camera through the
// pointer and hands a hit on a body part to its character's ApplyDamage.
#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Shoot : public Component {
public:
    static constexpr float kRange = 1000.0f;  ///< metres a shot reaches

    float damage = 50.0f;                 ///< hit points of one shot
    int hitMask = kDefaultRaycastLayers;  ///< layers the shot ray can hit (scene data)
    int weaponType = 0;                   ///< passed with each shot; set to 0 before every shot
    Ref<GameObject> mainCamera;           ///< the main camera, looked up at start

    void start() override;
    void update() override;
    /// Reloads the current scene.
    void ResetLevel();
    static void reflect(TypeBuilder<Shoot>& t);
};

}  // namespace qf

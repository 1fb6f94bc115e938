#pragma once
// The kit's weapon inventory: ordered weapon slots and switching.
// Part of the shooter kit's API (platform/shooter_kit.hpp); the kit implements it in src/kit/.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"

namespace qf {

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

}  // namespace qf

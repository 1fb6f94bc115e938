#pragma once
// The upgrade screen's 3D preview: of the ten weapon models, only the one of the weapon
// number in "Rifle" is shown, every frame; a number outside 1..10 shows none.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class WeaponSelection : public Component {
public:
    std::vector<Ref<GameObject>> weapons;  ///< models of weapons 1..10; entry i is weapon i + 1

    /// Shows weapons[i] exactly when "Rifle" holds i + 1.
    void update() override;

    static void reflect(TypeBuilder<WeaponSelection>& t);
};

}  // namespace qf

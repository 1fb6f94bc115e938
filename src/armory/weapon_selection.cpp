/*
 * Polls the stored "Rifle" number on each update and sets the models' active flags from it, so a
 * weapon change needs no call to this component.
 */
#include "armory/weapon_selection.hpp"

#include "armory/weapon_model.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void WeaponSelection::update() {
    const int shownNumber = world().store().getInt(keys::kRifle);
    // Bounded by both the list's size and ten, so a short list is never overrun.
    for (std::size_t i = 0; i < weapons.size() && i < static_cast<std::size_t>(kWeaponCount); ++i) {
        if (GameObject* model = weapons[i].get()) model->setActive(static_cast<int>(i) + 1 == shownNumber);
    }
}

void WeaponSelection::reflect(TypeBuilder<WeaponSelection>& t) {
    t.field("weapons", &WeaponSelection::weapons).minCount(kWeaponCount);
}

}  // namespace qf

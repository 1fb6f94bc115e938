// The armory folder's component types.
#include "armory/armory_registration.hpp"

#include "armory/shop_label.hpp"
#include "armory/store_price_tag.hpp"
#include "armory/weapon_controller.hpp"
#include "armory/weapon_selection.hpp"
#include "armory/weapon_upgradation.hpp"

namespace qf {

// Adds the armory's component classes to the type registry the caller passes in, each under a
// string equal to its class name; `into.rules` is left untouched.
void registerArmory(Registration& into) {
    into.types.add<WeaponUpgradation>("WeaponUpgradation");
    into.types.add<WeaponSelection>("WeaponSelection");
    into.types.add<WeaponController>("WeaponController");
    into.types.add<ShopLabel>("ShopLabel");
    into.types.add<StorePriceTag>("StorePriceTag");
}

}  // namespace qf

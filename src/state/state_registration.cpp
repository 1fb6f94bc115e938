// The state folder's component types.
#include "state/state_registration.hpp"

#include "state/weapon_data.hpp"

namespace qf {

void registerState(Registration& into) { into.types.add<WeaponData>("WeaponData"); }

}  // namespace qf

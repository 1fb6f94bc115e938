// DestroyLimb: the timed removal of a spawned part.
#include "damage/limb.hpp"

#include "platform/world.hpp"

namespace qf {

void DestroyLimb::start() { world().destroy(gameObject(), limbDestroyTimer); }

}  // namespace qf

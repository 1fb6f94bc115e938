/*
 * Forwards a button press, bound as ReloadLevel, to the world's scene reload.
 */
#include "menu/reload.hpp"

#include "platform/world.hpp"

namespace qf {

void Reload::ReloadLevel() { world().reloadScene(); }

void Reload::reflect(TypeBuilder<Reload>& t) { t.op("ReloadLevel", &Reload::ReloadLevel); }

}  // namespace qf

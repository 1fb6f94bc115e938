/*
 * Turns a button press, bound as OnPause, into a load of the boot scene.
 */
#include "menu/simple_control.hpp"

#include "platform/world.hpp"

namespace qf {

void SimpleControl::OnPause() { world().loadScene(scenes::kBoot); }

void SimpleControl::reflect(TypeBuilder<SimpleControl>& t) { t.op("OnPause", &SimpleControl::OnPause); }

}  // namespace qf

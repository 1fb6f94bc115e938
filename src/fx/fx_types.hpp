#pragma once
// Registration of the camera and visual effects and the health bars.
#include "platform/reflect.hpp"

namespace qf {

/// Registers every component of the fx folder under its type name.
void registerFxTypes(TypeRegistry& registry);

}  // namespace qf

#pragma once
// Registration of the damage system's component types.
#include "platform/reflect.hpp"

namespace qf {

/// Registers every component of the damage folder under its type name.
void registerDamageTypes(TypeRegistry& registry);

}  // namespace qf

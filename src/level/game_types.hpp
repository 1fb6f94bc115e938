#pragma once
// Registration of the game's own component types with the reflection registry.
#include "platform/reflect.hpp"

namespace qf {

/// Registers every game component under its type name (scene data, bindings, scenarios)
/// and installs the game's hooks into the shooter kit.
void registerGameTypes(TypeRegistry& registry);

}  // namespace qf

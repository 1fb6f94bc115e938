#pragma once
// Registration of the damage folder: the dismemberment system and its demonstration drivers.
#include "platform/registration.hpp"

namespace qf {

/// Registers every damage component under its type name (scene data, bindings, scenarios)
/// and adds the damage content rules.
void registerDamage(Registration& into);

}  // namespace qf

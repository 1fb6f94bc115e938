#pragma once
// Registration of the armory folder: its component types (it has no content rules yet).
#include "platform/registration.hpp"

namespace qf {

/// Registers every armory component under its type name.
void registerArmory(Registration& into);

}  // namespace qf

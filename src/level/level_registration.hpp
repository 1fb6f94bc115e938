#pragma once
// Registration of the level folder: its component types and its content rules.
#include "platform/registration.hpp"

namespace qf {

/// Registers every level component under its type name (scene data, bindings, scenarios),
/// adds the level's content rules and installs the game's hooks into the shooter kit.
void registerLevel(Registration& into);

}  // namespace qf

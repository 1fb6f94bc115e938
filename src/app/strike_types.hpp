#pragma once
// Registration of every component type the `strike` command knows.

namespace qf {

/// Registers the engine's and the game's component types in TypeRegistry::global(); the
/// second and later calls do nothing.
void registerStrikeTypes();

}  // namespace qf

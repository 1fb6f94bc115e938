#pragma once
// Registration of every component type and content rule the `strike` command knows.
#include "platform/registration.hpp"

namespace qf {

/// Registers the engine's, the kit's and the game's component types in TypeRegistry::global()
/// and their content rules in strikeContentRules(); the second and later calls do nothing.
void registerStrikeTypes();

/// The content rules of the kit, every game folder and the desktop host, in the order
/// `strike validate` applies them (registers them first, like registerStrikeTypes()).
const ContentRules& strikeContentRules();

/// Calls the registration of each game folder (state, level, menu, armory) with `into`.
/// Game types may derive from the platform's and the kit's, so those must be in `into.types`.
void registerGameFolders(Registration& into);

}  // namespace qf

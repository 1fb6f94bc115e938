// The one place where the engine's and the game's types meet the registry.
#include "app/strike_types.hpp"

#include "level/game_types.hpp"
#include "platform/reflect.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"

namespace qf {

void registerStrikeTypes() {
    static const bool registered = [] {
        // Platform types first, then the kit's: game types may derive from either.
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        return true;
    }();
    (void)registered;
}

}  // namespace qf

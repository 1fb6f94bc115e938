// The one place where the engine's, the kit's and the game's registrations meet: each folder
// registers its own types and content rules; this file only lists the folders.
#include "app/strike_types.hpp"

#include "armory/armory_registration.hpp"
#include "damage/damage_registration.hpp"
#include "fx/fx_registration.hpp"
#include "host/desktop/desktop_content_rules.hpp"
#include "kit/kit_content_rules.hpp"
#include "level/level_registration.hpp"
#include "menu/menu_registration.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "state/state_registration.hpp"

namespace qf {
namespace {

ContentRules& rules() {
    static ContentRules instance;
    return instance;
}

}  // namespace

void registerGameFolders(Registration& into) {
    registerState(into);
    registerLevel(into);
    registerMenu(into);
    registerArmory(into);
    registerDamage(into);
    registerFx(into);
}

void registerStrikeTypes() {
    static const bool registered = [] {
        // Platform types first, then the kit's: game types may derive from either.
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        Registration into{TypeRegistry::global(), rules()};
        registerGameFolders(into);
        addKitContentRules(into.rules);
        addDesktopContentRules(into.rules);
        return true;
    }();
    (void)registered;
}

const ContentRules& strikeContentRules() {
    registerStrikeTypes();
    return rules();
}

}  // namespace qf

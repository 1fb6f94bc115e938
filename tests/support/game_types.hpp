#pragma once
// For fixtures: every game folder's component types, registered the way the `strike` command
// registers them; each call registers again (the registry keeps the first of a name).
#include "app/strike_types.hpp"

namespace qf {

inline void registerGameTypes(TypeRegistry& types) {
    ContentRules rules;  // the content check keeps its own; a fixture needs the types only
    Registration into{types, rules};
    registerGameFolders(into);
}

}  // namespace qf

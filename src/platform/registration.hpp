#pragma once
// What a folder registers at start-up. Each folder of the game has one function of its own,
// `void registerLevel(Registration&)` in `level/level_registration.cpp` and so on, that adds
// its component types and the content rules of its components; `app/` calls those functions
// and names no component of the game (docs/runtime.md, "Registration").
#include "platform/content_rules.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// The registries a folder adds to: its component types and its content rules.
struct Registration {
    TypeRegistry& types;
    ContentRules& rules;
};

}  // namespace qf

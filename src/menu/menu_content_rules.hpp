#pragma once
// The content rules of the menu's components (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// Adds level-locks.
void addMenuContentRules(ContentRules& rules);

}  // namespace qf

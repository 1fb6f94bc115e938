#pragma once
// The content rules of the fx components (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// health-bar-template, health-bar-link, camera-effect.
void addFxContentRules(ContentRules& rules);

}  // namespace qf

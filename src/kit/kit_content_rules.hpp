#pragma once
// The content rules of the shooter kit's components (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// Adds dead-body-template, impact-effect-template and hit-location-character.
void addKitContentRules(ContentRules& rules);

}  // namespace qf

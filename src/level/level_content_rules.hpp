#pragma once
// The content rules of the level's components (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// Adds level-lists, flesh-receiver, main-camera and bullet-template.
void addLevelContentRules(ContentRules& rules);

}  // namespace qf

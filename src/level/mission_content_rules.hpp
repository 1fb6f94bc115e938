#pragma once
// The content rules of the mission level's components (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// Adds mission-spawns, mission-totals and cam-wait.
void addMissionContentRules(ContentRules& rules);

}  // namespace qf

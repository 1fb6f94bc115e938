#pragma once
// The content rules of the desktop host's drawing: UI elements it can place, shapes and
// colours it can draw (docs/scene-format.md, "Content rules").
#include "platform/content_rules.hpp"

namespace qf {

/// Adds ui-placement and render-values.
void addDesktopContentRules(ContentRules& rules);

}  // namespace qf

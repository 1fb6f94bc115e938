#pragma once
// The content rules of the damage system's components.
#include "platform/content_rules.hpp"

namespace qf {

/// `copy-templates`: the models, ragdoll and explosion parts a (not pooled) CharacterSetup
/// copies are templates whose root carries a RagdollLogic, and share a bone name with the
/// character (CopyPose poses a copy by names); `limb-parent`: a Limb's parent carries a
/// CharacterSetup.
void addDamageContentRules(ContentRules& rules);

}  // namespace qf

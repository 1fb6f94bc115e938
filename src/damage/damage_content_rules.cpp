// The damage system's content rules: the copies a character makes, and the markers that lead
// a hit to its character.
#include "damage/damage_content_rules.hpp"

#include <string>

#include "damage/character_setup.hpp"
#include "damage/limb.hpp"
#include "damage/limb_table.hpp"
#include "damage/ragdoll_logic.hpp"

namespace qf {
namespace {

/// True when some child of `copy` is named like a child of `character`.
bool sharesABoneName(const GameObject& copy, const GameObject& character) {
    for (const GameObject* child : copy.children()) {
        if (character.child(child->name()) != nullptr) return true;
    }
    return copy.children().empty();  // a single piece has nothing to pose but its root
}

void checkCopy(const GameObject& holder, const GameObject* copied, const std::string& field, ContentFindings& out) {
    if (copied == nullptr) return;  // left out: nothing is copied
    const std::string name = "CharacterSetup." + field;
    if (!copied->isTemplate()) {
        out.add(contentPath(holder), name + " is not a template; a character copies it (pooled mode aside)");
        return;
    }
    if (copied->getComponent<RagdollLogic>() == nullptr) {
        out.add(contentPath(holder), name + " (#" + copied->name() +
                                         ") has no RagdollLogic on its root; its copy can be neither dressed nor removed");
        return;
    }
    if (!sharesABoneName(*copied, holder)) {
        out.add(contentPath(holder), name + " (#" + copied->name() +
                                         ") shares no child name with the character; CopyPose cannot pose it");
    }
}

void copyTemplates(const ContentScene& scene, ContentFindings& out) {
    forEachWith<CharacterSetup>(scene, [&out](GameObject& object, CharacterSetup& setup) {
        if (setup.usePooling) return;  // pooled models and ragdoll are scene objects
        for (const limb_table::Row& row : limb_table::rows()) {
            if (row.model != nullptr) checkCopy(object, (setup.*row.model).get(), row.modelName, out);
        }
        checkCopy(object, setup.ragdoll.get(), "ragdoll", out);
        for (std::size_t i = 0; i < setup.explosionParts.size(); ++i) {
            checkCopy(object, setup.explosionParts[i].get(), "explosionParts[" + std::to_string(i) + "]", out);
        }
    });
}

void limbParent(const ContentScene& scene, ContentFindings& out) {
    forEachWith<Limb>(scene, [&out](GameObject& object, Limb& limb) {
        if (limb.parent && limb.parent->getComponent<CharacterSetup>() != nullptr) return;
        out.add(contentPath(object), "Limb.parent carries no CharacterSetup; hits on this part reach no character");
    });
}

}  // namespace

void addDamageContentRules(ContentRules& rules) {
    rules.add("copy-templates", copyTemplates);
    rules.add("limb-parent", limbParent);
}

}  // namespace qf

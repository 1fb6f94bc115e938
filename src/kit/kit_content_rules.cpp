// The content rules of the shooter kit's components: what they copy must be a template, and a
// hit location must forward to a character.
#include "kit/kit_content_rules.hpp"

#include <string>

#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"

namespace qf {
namespace {

// Walks a content scene for three kinds of broken reference and adds a finding for each one it
// meets. The two template rules pass their component's field to checkIsTemplate with a label for
// the message, while hitLocationCharacter tests its own field. They take effect through
// addKitContentRules, which registers each under its rule name.
void checkIsTemplate(const GameObject& holder, const std::string& field, const Ref<GameObject>& target,
                     ContentFindings& out) {
    // An empty reference passes because both fields are optional: an enemy without deadBody goes
    // limp instead, and a weapon without impactEffect spawns nothing.
    if (target && !target->isTemplate()) {
        out.add(contentPath(holder), field + " '" + contentPath(*target) + "' is not a template");
    }
}

void deadBodyTemplate(const ContentScene& scene, ContentFindings& out) {
    forEachWith<EnemyDamageReceiver>(scene, [&out](GameObject& object, EnemyDamageReceiver& receiver) {
        checkIsTemplate(object, "EnemyDamageReceiver.deadBody", receiver.deadBody, out);
    });
}

void impactEffectTemplate(const ContentScene& scene, ContentFindings& out) {
    forEachWith<FpsWeapon>(scene, [&out](GameObject& object, FpsWeapon& weapon) {
        checkIsTemplate(object, "FpsWeapon.impactEffect", weapon.impactEffect, out);
    });
}

void hitLocationCharacter(const ContentScene& scene, ContentFindings& out) {
    forEachWith<HitLocationReceiver>(scene, [&out](GameObject& object, HitLocationReceiver& location) {
        // This reference is required, unlike the template fields: without it applyDamage logs a
        // warning and drops the hit.
        if (!location.character) {
            out.add(contentPath(object), "HitLocationReceiver.character is empty; hits here reach no character");
        }
    });
}

}  // namespace

void addKitContentRules(ContentRules& rules) {
    rules.add("dead-body-template", deadBodyTemplate);
    rules.add("impact-effect-template", impactEffectTemplate);
    rules.add("hit-location-character", hitLocationCharacter);
}

}  // namespace qf

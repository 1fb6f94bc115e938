// What the effects and the health bars need of their scene data: a bar template of the
// right make, a bound field that exists and holds a float, and a camera under the camera
// effects.
#include "fx/fx_content_rules.hpp"

#include <string>

#include "fx/camera_rigs.hpp"
#include "fx/health_bar.hpp"
#include "fx/improvised_occlusion_culling.hpp"
#include "platform/camera.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

/// The named children a bar template needs, with the component each carries.
struct BarPart {
    // Looked up by exact name. HealthBar::makeBar looks for the same three names, so a rename has
    // to be made in both places.
    const char* child;
    bool text;  // a Text, else an Image
};
constexpr BarPart kBarParts[] = {{"Health", false}, {"Background", false}, {"HealthInfo", true}};

// Collects every lack rather than stopping at the first, and returns an empty string for a
// complete bar. A bar without its CanvasGroup and its "HealthInfo" child gives: a CanvasGroup, a
// child "HealthInfo" with a Text.
std::string missingBarParts(const GameObject& bar) {
    std::string missing;
    auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    if (bar.getComponent<RectTransform>() == nullptr) add("a RectTransform");
    if (bar.getComponent<CanvasGroup>() == nullptr) add("a CanvasGroup");
    for (const BarPart& part : kBarParts) {
        const GameObject* child = bar.child(part.child);
        // An absent child and a child without the right component give the same message. The null
        // test comes first because the component lookup dereferences the child.
        const bool has = child != nullptr && (part.text ? child->getComponent<Text>() != nullptr
                                                        : child->getComponent<Image>() != nullptr);
        if (!has) add(std::string("a child \"") + part.child + "\" with " + (part.text ? "a Text" : "an Image"));
    }
    return missing;
}

// The checks go from coarse to fine: no template passes, an object that is not a template gets one
// finding, and only a real template has its parts examined.
void barTemplate(const ContentScene& scene, ContentFindings& out) {
    forEachWith<HealthBar>(scene, [&out](GameObject& object, HealthBar& bar) {
        const GameObject* made = bar.HealthbarTemplate.get();
        if (made == nullptr) return;  // allowed: the bar warns and stays inert
        if (!made->isTemplate()) {
            out.add(contentPath(object), "HealthBar.HealthbarTemplate is not a template; the bar is copied from it");
            return;
        }
        const std::string missing = missingBarParts(*made);
        if (!missing.empty()) out.add(contentPath(object), "HealthBar.HealthbarTemplate lacks " + missing);
    });
}

// An empty target ends the check early, because the second message needs the target's type name.
void barLink(const ContentScene& scene, ContentFindings& out) {
    forEachWith<HealthBar>(scene, [&out](GameObject& object, HealthBar& bar) {
        const Component* target = bar.healthLink.targetScript.get();
        if (target == nullptr) {
            out.add(contentPath(object), "HealthBar.healthLink.targetScript is empty; the bar reads 0 and counts as dead");
            return;
        }
        const FieldInfo* field = bar.healthLink.GetFieldInfo();
        // A name that matches no field gives null, so that test must stay ahead of the read of
        // kind.
        if (field == nullptr || field->kind != FieldKind::Float) {
            out.add(contentPath(object), "HealthBar.healthLink.fieldName \"" + bar.healthLink.fieldName +
                                             "\" is not a float field of " + target->typeName());
        }
    });
}

// The type name is passed beside T because the message needs it as text; the two have to be kept
// in step by the caller. A Camera on a parent or child does not satisfy the rule.
template <class T>
void needsCamera(const ContentScene& scene, ContentFindings& out, const char* type) {
    forEachWith<T>(scene, [&out, type](GameObject& object, T&) {
        if (object.getComponent<Camera>() == nullptr) {
            out.add(contentPath(object), std::string(type) + " needs a Camera on the same object");
        }
    });
}

// Both component types report under the one rule name, and an object carrying both without a
// Camera gets two findings.
void cameraEffect(const ContentScene& scene, ContentFindings& out) {
    needsCamera<ImprovisedOcclusionCulling>(scene, out, "ImprovisedOcclusionCulling");
    needsCamera<CameraCulling>(scene, out, "CameraCulling");
}

}  // namespace

// The rules are independent of each other: each walks the scene itself and only adds findings, so
// their order affects no result.
void addFxContentRules(ContentRules& rules) {
    rules.add("health-bar-template", barTemplate);
    rules.add("health-bar-link", barLink);
    rules.add("camera-effect", cameraEffect);
}

}  // namespace qf

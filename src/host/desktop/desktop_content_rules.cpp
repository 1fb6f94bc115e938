// What the desktop host needs of scene data to draw it as authored.
#include "host/desktop/desktop_content_rules.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "kit/touch_control.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

// The desktop host places a UI element by its RectTransform; one without is only stacked in
// a fallback column in the middle of its parent, on top of whatever the layout put there.
struct PlacedKind {
    const char* name;
    // Points at one instantiation of carries(), so that a plain table can test for component types
    // that share no common call.
    bool (*carriedBy)(const GameObject&);
};
template <class T>
bool carries(const GameObject& object) {
    return object.getComponent<T>() != nullptr;
}
// Order matters: uiPlacement() reports the first kind that matches. An object with both an Image
// and a Button is reported as "Image".
constexpr PlacedKind kPlacedKinds[] = {
    {"Text", carries<Text>},     {"Image", carries<Image>},
    {"Button", carries<Button>}, {"Slider", carries<Slider>},
    {"TouchControl", carries<TouchControl>},
};

// The walk starts at the parent, so a Canvas does not count as being under itself: a root Canvas
// without a RectTransform is not reported, while one nested in another Canvas can be if it also
// carries a listed kind.
bool underCanvas(const GameObject& object) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at->getComponent<Canvas>() != nullptr) return true;
    }
    return false;
}

void uiPlacement(const ContentScene& scene, ContentFindings& out) {
    for (const GameObject* object : scene.objects) {
        // Objects that have a RectTransform or sit outside every Canvas are dropped before the
        // kinds are tried.
        if (object->getComponent<RectTransform>() != nullptr || !underCanvas(*object)) continue;
        for (const PlacedKind& kind : kPlacedKinds) {
            if (!kind.carriedBy(*object)) continue;
            out.add(contentPath(*object), std::string("a UI element (") + kind.name +
                                              ") without a RectTransform; the desktop host stacks it in a column in "
                                              "the middle of its parent");
            // One finding per object is enough, since a single RectTransform settles it for all
            // the kinds it carries.
            break;
        }
    }
}

// The finding in renderValues() spells these shapes out by hand, so a shape added here has to be
// added to that text too.
constexpr const char* kMeshShapes[] = {meshes::kBox, meshes::kSphere, meshes::kCapsule, meshes::kCylinder,
                                       meshes::kPlane};

// Adds nothing when parseColor() accepts the value; otherwise the finding names the object, the
// field and the rejected text. An empty value gets no special treatment here, so a field that may
// be left empty has to be tested by the caller.
void checkColor(const GameObject& object, const std::string& field, const std::string& value, ContentFindings& out) {
    if (parseColor(value)) return;
    out.add(contentPath(object), field + " '" + value + "' is not a colour (#RRGGBB or #RRGGBBAA)");
}

// A misspelt shape or colour passes the scene check (they are strings) and is drawn as
// something else, so it is caught here.
void renderValues(const ContentScene& scene, ContentFindings& out) {
    // The mesh, colour, surface and shader tests are independent, with no early return, so one
    // renderer can yield up to four findings in a single pass.
    forEachWith<MeshRenderer>(scene, [&out](GameObject& object, MeshRenderer& renderer) {
        const bool known = std::any_of(std::begin(kMeshShapes), std::end(kMeshShapes),
                                       [&renderer](const char* shape) { return renderer.mesh == shape; });
        if (!known) {
            out.add(contentPath(object), "MeshRenderer.mesh '" + renderer.mesh +
                                             "' is not a shape the renderer draws (box, sphere, capsule, cylinder, "
                                             "plane)");
        }
        checkColor(object, "MeshRenderer.color", renderer.color, out);
        const bool patterned = std::any_of(std::begin(surfaces::kAll), std::end(surfaces::kAll),
                                           [&renderer](const char* name) { return renderer.surface == name; });
        // An empty surface means plain and is accepted without being looked up; a finding needs a
        // non-empty name that matches no entry of kAll.
        if (!renderer.surface.empty() && !patterned) {
            out.add(contentPath(object), "MeshRenderer.surface '" + renderer.surface +
                                             "' is not a pattern the renderer draws (\"\" plain, tiles, bricks, "
                                             "planks, ribs)");
        }
        // The match is exact, so "dissolve" in lower case is reported.
        if (!renderer.shader.empty() && renderer.shader != "Dissolve") {
            out.add(contentPath(object), "MeshRenderer.shader '" + renderer.shader +
                                             "' is not a shader the renderer has (\"\" lit, \"Dissolve\")");
        }
    });
    forEachWith<Canvas>(scene, [&out](GameObject& object, Canvas& canvas) {
        const std::string& mode = canvas.renderMode;
        if (mode != canvas_modes::kScreenSpaceOverlay && mode != canvas_modes::kScreenSpaceCamera &&
            mode != canvas_modes::kWorldSpace) {
            out.add(contentPath(object), "Canvas.renderMode '" + mode +
                                             "' is not ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace");
        }
    });
    forEachWith<Light>(scene, [&out](GameObject& object, Light& light) {
        checkColor(object, "Light.color", light.color, out);
    });
    // Each of the three colours is checked on its own, so a bad sky colour does not hide a bad fog
    // colour.
    forEachWith<RenderSettings>(scene, [&out](GameObject& object, RenderSettings& settings) {
        checkColor(object, "RenderSettings.skyColor", settings.skyColor, out);
        checkColor(object, "RenderSettings.ambientColor", settings.ambientColor, out);
        checkColor(object, "RenderSettings.fogColor", settings.fogColor, out);
    });
    forEachWith<Image>(scene, [&out](GameObject& object, Image& image) {
        checkColor(object, "Image.color", image.color, out);
    });
    forEachWith<Text>(scene, [&out](GameObject& object, Text& text) {
        checkColor(object, "Text.color", text.color, out);
    });
    forEachWith<Camera>(scene, [&out](GameObject& object, Camera& camera) {
        // Of the colours checked here, this is the one that may be left empty; the others go to
        // checkColor() whatever they hold.
        if (!camera.backgroundColor.empty()) checkColor(object, "Camera.backgroundColor", camera.backgroundColor, out);
    });
    forEachWith<ParticleSystem>(scene, [&out](GameObject& object, ParticleSystem& particles) {
        checkColor(object, "ParticleSystem.startColor", particles.startColor, out);
        checkColor(object, "ParticleSystem.endColor", particles.endColor, out);
    });
}

}  // namespace

// Only hands the two functions over under their rule names; no scene is examined during this call.
// Both functions are local to this file, so a new rule written here has no effect until it is
// added to this list.
void addDesktopContentRules(ContentRules& rules) {
    rules.add("ui-placement", uiPlacement);
    rules.add("render-values", renderValues);
}

}  // namespace qf

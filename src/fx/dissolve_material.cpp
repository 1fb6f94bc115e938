// Applying the dissolve contract to every renderer of an object.
#include "fx/dissolve_material.hpp"

#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/world.hpp"

namespace qf::dissolve {

namespace {

constexpr Color kEmbers{1.0f, 0.45f, 0.1f, 1.0f};

// Visits the object's own renderers, then recurses depth first. An inactive child is skipped with
// its whole subtree, but the starting object's own active state is not tested.
template <class Fn>
void forEachRenderer(GameObject& object, const Fn& fn) {
    for (const auto& component : object.components()) {
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get())) fn(*renderer);
    }
    for (GameObject* child : object.children()) {
        if (child->activeSelf()) forEachRenderer(*child, fn);
    }
}

}  // namespace

void applyLook(GameObject& object, const Look& look) {
    forEachRenderer(object, [&](MeshRenderer& renderer) {
        Material& material = renderer.material();
        material.shader = look.shader;
        material.setColor(kEmissionColor, look.emission);
        material.setFloat(kEmissionThickness, kEdgeThickness);
        material.setTexture(kTexture, look.pattern);
    });
}

void setPatternOffset(GameObject& object, Vec2 offset) {
    forEachRenderer(object, [&](MeshRenderer& renderer) { renderer.material().setTextureOffset(kTexture, offset); });
}

Vec2 randomPatternOffset(World& world) {
    const float span = kPatternOffsetMax - kPatternOffsetMin;
    // Separate statements keep the order of draws from the random stream fixed; a draw of 0.5
    // gives 1 + 0.5 x 9 = 5.5.
    const float a = kPatternOffsetMin + world.random01() * span;
    const float b = kPatternOffsetMin + world.random01() * span;
    return Vec2(a, b);
}

float step(GameObject& object, float& slice, float deltaTime, float speed) {
    // The slice belongs to the caller and carries the progress from one frame to the next.
    slice -= deltaTime * speed;
    // Slice 0 gives 0.65. At speed 0.1 the level passes 0.2 after about 5.75 s, when the slice is
    // near -0.575.
    const float level = slice * kLevelPerSlice + kLevelAtStart;
    bool first = true;
    float readBack = 0.0f;
    forEachRenderer(object, [&](MeshRenderer& renderer) {
        renderer.material().setFloat(kPower, level);
        // One reading is enough, as every renderer was given the same level. Without a renderer
        // the result stays 0, which is below a stop level of 0.2 and ends such a burn at once.
        if (first) readBack = renderer.material().getFloat(kPower);
        first = false;
    });
    return readBack;
}

Color emissionColorOf(const GameObject& object, const std::string& text) {
    if (const std::optional<Color> parsed = parseColor(text)) return *parsed;
    log::warning("{}: dissolveEmissionColor \"{}\" is not a colour (#RRGGBB or #RRGGBBAA); the edge glows orange",
                 object.path(), text);
    return kEmbers;
}

}  // namespace qf::dissolve

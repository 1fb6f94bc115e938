// Colours as scene data writes them, and a renderer's own material.
#include <gtest/gtest.h>

#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Runs a table of texts through parseColor. An empty expected value means that the text must be
// refused, not turned into some default colour.
TEST(RenderComponents, ColoursReadAsSceneDataWritesThem) {
    const struct {
        const char* text;
        std::optional<Color> expected;
        const char* reason;
    } cases[] = {
        {"#FF0000", Color{1.0f, 0.0f, 0.0f, 1.0f}, "six digits: opaque"},
        {"#00ff0080", Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}, "eight digits carry alpha; either case"},
        {"FF0000", std::nullopt, "the hash is part of the form"},
        {"#FF000", std::nullopt, "five digits are no colour"},
        {"#FF00000", std::nullopt, "nor are seven"},
        {"#GG0000", std::nullopt, "hex digits only"},
        {"#+F0000", std::nullopt, "a sign is no digit"},
        {"", std::nullopt, "empty"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseColor(c.text);
        // This has to be an ASSERT: the lines below dereference both optionals, so a mismatch must
        // end the test first.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.reason;
        if (!parsed) continue;
        // Channels are byte values divided by 255, so they are compared with a small tolerance.
        // For example, 80 in hex is 128, which gives about 0.502.
        EXPECT_NEAR(parsed->r, c.expected->r, 1e-6f) << c.reason;
        EXPECT_NEAR(parsed->g, c.expected->g, 1e-6f) << c.reason;
        EXPECT_NEAR(parsed->b, c.expected->b, 1e-6f) << c.reason;
        EXPECT_NEAR(parsed->a, c.expected->a, 1e-6f) << c.reason;
    }
    // For unreadable text colorOr hands back the caller's fallback unchanged, so exact equality is
    // enough.
    EXPECT_EQ(colorOr("not a colour", Color{0.5f, 0.5f, 0.5f, 1.0f}), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(RenderComponents, EachRendererHasAMaterialOfItsOwn) {
    registerPlatformTypes(TypeRegistry::global());
    testing::TestWorld world;
    GameObject* original = world.runtime.createObject("crate");
    auto* renderer = original->addComponent<MeshRenderer>();
    // Set before material() is first called, because the material takes its starting colour from
    // this field. 33, 66 and 99 in hex are 51, 102 and 153, so the channels come to 0.2, 0.4 and
    // 0.6.
    renderer->color = "#336699";
    EXPECT_EQ(renderer->material().color, *parseColor("#336699")) << "the material starts from the colour field";
    EXPECT_EQ(renderer->material().getColor("_Color"), renderer->material().color) << "_Color is the main colour";

    // The original has already handed out its material by now, so this covers copying a renderer
    // whose material is in use. If the two shared it, the writes below would show up on the
    // original.
    GameObject* copy = world.runtime.instantiate(*original, Vec3(0.0f), identityRotation());
    auto* copied = copy->getComponent<MeshRenderer>();
    copied->material().setFloat("_DissolvePower", 0.2f);
    // Written through the property name on purpose: _Color and the color member are one value, so
    // a shared material would turn the original red.
    copied->material().setColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    // hasFloat is asked rather than getFloat, since a property that was never set also reads as 0.
    EXPECT_FALSE(renderer->material().hasFloat("_DissolvePower")) << "a copy's changes stay on the copy";
    EXPECT_EQ(renderer->material().color, *parseColor("#336699"));
    EXPECT_EQ(copied->material().getFloat("_Unset"), 0.0f) << "a property never set reads its default";
    EXPECT_EQ(copied->material().getTexture("_DissolveTex"), "");
}

}  // namespace
}  // namespace qf

// The UI layout of turned elements: a child lies in its parent's turned frame and goes round
// with it, and a touch lands on a turned element where it is drawn, not where it would be
// unturned.
#include <cmath>

#include <gtest/gtest.h>

#include "host/desktop/ui_layout.hpp"
#include "support/test_world.hpp"
#include "support/ui_elements.hpp"

namespace qf::testing {
namespace {

class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        canvas = world.runtime.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    const UiElement& at(const GameObject* object) {
        layout.build(world.runtime, kCanvasReference);
        const UiElement* found = layout.find(*object);
        EXPECT_NE(found, nullptr);
        static const UiElement none;
        return found != nullptr ? *found : none;
    }
    static Vec2 turn(float degrees) { return Vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))); }

    TestWorld world;
    UiLayout layout;
    GameObject* canvas = nullptr;
};

struct TurnCase {
    float degrees;  // the wheel's turn about z, anticlockwise
    Vec2 center;    // where the icon at the wheel's top is then drawn
    const char* reason;
};

TEST_F(UiLayoutTest, AChildGoesRoundWithItsTurnedParent) {
    GameObject* wheel = placeElement(world.runtime, canvas, "Wheel", Vec2(640.0f, 360.0f), Vec2(400.0f, 400.0f));
    // Anchored at the wheel's bottom left: 150 above the wheel's centre.
    GameObject* icon = placeElement(world.runtime, wheel, "Icon", Vec2(200.0f, 350.0f), Vec2(40.0f, 20.0f));
    const TurnCase cases[] = {
        {0.0f, Vec2(640.0f, 510.0f), "unturned: above the centre"},
        {90.0f, Vec2(490.0f, 360.0f), "a quarter turn anticlockwise: left of the centre"},
        {180.0f, Vec2(640.0f, 210.0f), "half a turn: below"},
        {-45.0f, Vec2(640.0f + 106.066f, 360.0f + 106.066f), "an eighth clockwise: up and to the right"},
    };
    for (const TurnCase& c : cases) {
        wheel->transform().localRotation = eulerDegrees(Vec3(0.0f, 0.0f, c.degrees));
        const UiElement& drawn = at(icon);
        EXPECT_NEAR(drawn.rect.center().x, c.center.x, 0.01f) << c.reason;
        EXPECT_NEAR(drawn.rect.center().y, c.center.y, 0.01f) << c.reason;
        EXPECT_NEAR(drawn.rect.w, 40.0f, 1e-3f) << "the rectangle keeps its size: " << c.reason;
        EXPECT_NEAR(drawn.axis.x, turn(c.degrees).x, 1e-4f) << "and turns with the wheel: " << c.reason;
        EXPECT_NEAR(drawn.axis.y, turn(c.degrees).y, 1e-4f) << c.reason;
    }
}

TEST_F(UiLayoutTest, ATouchHitsATurnedElementWhereItIsDrawn) {
    GameObject* bar = placeElement(world.runtime, canvas, "Bar", Vec2(640.0f, 360.0f), Vec2(400.0f, 40.0f));
    bar->addComponent<Button>();
    const auto hit = [&](Vec2 pixel) {
        layout.build(world.runtime, kCanvasReference);
        return layout.topmostAt(pixel, [](const GameObject& o) { return o.getComponent<Button>() != nullptr; }) != nullptr;
    };
    EXPECT_TRUE(hit(Vec2(800.0f, 360.0f))) << "unturned, the bar lies across";
    EXPECT_FALSE(hit(Vec2(640.0f, 500.0f)));
    bar->transform().localRotation = eulerDegrees(Vec3(0.0f, 0.0f, 90.0f));
    EXPECT_TRUE(hit(Vec2(640.0f, 500.0f))) << "turned upright, it is hit above its centre";
    EXPECT_FALSE(hit(Vec2(800.0f, 360.0f))) << "and no longer beside it";
}

}  // namespace
}  // namespace qf::testing

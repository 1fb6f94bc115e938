// Mouse look: the smoothed frame time first, then the game's hook, then the turn by the
// look axes with the sensitivity the hook left.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

// Feeds scripted mouse axes to a look component on a player body and measures the resulting view
// after whole frames. The turn is split: the horizontal axis rotates the body, while the vertical
// axis changes a pitch applied to the child camera set as pitchTarget. A listener can alter the
// sensitivity each frame before it is used.
class MouseLookTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        GameObject* body = world.object("Player");
        look = body->addComponent<MouseLook>();
        camera = world.object("Camera", body);
        look->pitchTarget = camera;
    }
    Vec3 forward(const GameObject& o) const { return o.worldRotation() * Vec3(0.0f, 0.0f, 1.0f); }
    testing::KitWorld world;
    MouseLook* look = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(MouseLookTest, TheFrameEventComesFirstAndItsSensitivityTurnsTheView) {
    std::vector<float> smoothSeen;
    world.listen(world.events().mouseLookFrame, [&](MouseLook& l) {
        smoothSeen.push_back(l.smoothDeltaTime);
        // Set inside the event, so the expected angles below come out only if the turn reads the
        // sensitivity afterwards, from the first frame on.
        l.sensitivity = 3.0f;
        l.world().input().setPointerVisible(false);
    });
    world.input.setAxis("Mouse X", 10.0f);  // 30 degrees right per frame
    world.input.setAxis("Mouse Y", 5.0f);   // 15 degrees up per frame
    world.frames(3);
    // An assertion that ends the test, because the next check reads element 0.
    ASSERT_EQ(smoothSeen.size(), 3u);
    EXPECT_GT(smoothSeen[0], 0.0f) << "the smoothed frame time is updated before the event";
    EXPECT_FALSE(world.input.pointerVisible());

    const Vec3 body = forward(look->gameObject());
    EXPECT_NEAR(body.x, std::sin(glm::radians(90.0f)), 1e-4f) << "three turns of 30 degrees to the right";
    // The body stays level although the vertical axis moved; 5 x 3 = 15 degrees per frame for
    // three frames, 45 in all, goes to the camera alone.
    EXPECT_NEAR(body.y, 0.0f, 1e-4f);
    EXPECT_NEAR(look->pitch, 45.0f, 1e-4f);
    EXPECT_NEAR(forward(*camera).y, std::sin(glm::radians(45.0f)), 1e-4f) << "the camera looks up";
}

TEST_F(MouseLookTest, PitchStopsAtItsLimitsAndAPausedWorldDoesNotTurn) {
    struct Case {
        float mouseY, timeScale, pitchAfter;
        const char* reason;
    };
    const Case cases[] = {
        {100.0f, 1.0f, 80.0f, "clamped at the maximum pitch"},
        {-100.0f, 1.0f, -80.0f, "clamped at the minimum pitch"},
        {10.0f, 0.0f, 0.0f, "the time scale is 0"},
    };
    for (const Case& c : cases) {
        // The cases share one component. Without this reset the paused case would start from the
        // -80 left by the case before it and could not show that nothing turned.
        look->pitch = 0.0f;
        world.runtime.setTimeScale(c.timeScale);
        world.input.setAxis("Mouse Y", c.mouseY);
        world.frames(2);
        EXPECT_NEAR(look->pitch, c.pitchAfter, 1e-4f) << c.reason;
    }
}

}  // namespace
}  // namespace qf

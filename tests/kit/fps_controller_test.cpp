// The capsule controller: walks by the movement axes relative to the player's yaw, at walk
// speed in scaled time, and stops short of walls.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

// Feeds movement axes to a controller through the test world's input and measures how far the
// player object moves. The fixture creates a player with a known walk speed, so that distances
// follow from the frame count: 4 m/s over 1/16 s is 0.25 m. One test checks direction and length
// of a single step, the other a long walk into a wall.
class FpsControllerTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        body = world.object("Player");
        controller = body->addComponent<FpsController>();
        controller->walkSpeed = 4.0f;  // a quarter metre per 1/16 s frame
    }
    testing::KitWorld world;
    GameObject* body = nullptr;
    FpsController* controller = nullptr;
};

TEST_F(FpsControllerTest, TheAxesMoveThePlayerRelativeToItsYaw) {
    // The share of a 0.25 m step along each axis on a diagonal, about 0.177 m; without
    // normalising, each axis would get the full 0.25 m.
    const float d = std::sqrt(0.5f) * 0.25f;
    struct Case {
        float yaw, horizontal, vertical, timeScale;
        bool control;
        Vec3 moved;
        const char* reason;
    };
    const Case cases[] = {
        {0, 0, 1, 1, true, {0, 0, 0.25f}, "forward"},
        {0, -1, 0, 1, true, {-0.25f, 0, 0}, "strafe left"},
        {90, 0, 1, 1, true, {0.25f, 0, 0}, "forward after turning right"},
        {0, 1, 1, 1, true, {d, 0, d}, "a diagonal is no faster"},
        {0, 0, 1, 0.5f, true, {0, 0, 0.125f}, "half the time scale, half the way"},
        {0, 0, 1, 1, false, {0, 0, 0}, "control switched off"},
    };
    for (const Case& c : cases) {
        // Pose, control, time scale and both axes are set anew for each case, so that nothing
        // carries over from the one before.
        body->transform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
        body->transform().localRotation = eulerDegrees(Vec3(0.0f, c.yaw, 0.0f));
        controller->controlEnabled = c.control;
        world.runtime.setTimeScale(c.timeScale);
        world.input.setAxis("Horizontal", c.horizontal);
        world.input.setAxis("Vertical", c.vertical);
        world.frames(1);
        const Vec3 moved = body->worldPosition() - Vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(moved.x, c.moved.x, 1e-5f) << c.reason;
        EXPECT_NEAR(moved.y, 0.0f, 1e-5f) << c.reason << ": the player keeps its height";
        EXPECT_NEAR(moved.z, c.moved.z, 1e-5f) << c.reason;
    }
}

TEST_F(FpsControllerTest, AWallStopsThePlayerShortOfIt) {
    if (!testing::physicsRaysHit(world)) GTEST_SKIP() << "the physics world does not answer ray casts yet";
    body->addComponent<CapsuleCollider>();  // its own capsule must not stop it
    GameObject* wall = world.object("Wall");
    wall->transform().localPosition = Vec3(0.0f, 0.0f, 2.0f);  // face at z = 1.5
    wall->addComponent<BoxCollider>()->size = Vec3(10.0f, 10.0f, 1.0f);
    world.input.setAxis("Vertical", 1.0f);
    // Unobstructed, the player would end at z = 8, far beyond the wall.
    world.frames(32);  // 8 m of walking
    EXPECT_GT(body->worldPosition().z, 1.0f) << "the player walked up to the wall";
    // The capsule's centre must stay one radius away from the wall's face, with a millimetre of
    // tolerance.
    EXPECT_LT(body->worldPosition().z, 1.5f - controller->radius + 1e-3f) << "but not into it";
}

}  // namespace
}  // namespace qf

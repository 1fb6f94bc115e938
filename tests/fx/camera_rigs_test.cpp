// The free-look camera, the spinner and the per-layer draw distance.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/camera_rigs.hpp"
#include "fx/fx_world.hpp"
#include "platform/input.hpp"

namespace qf {
namespace {

using CameraRigsTest = testing::FxTest;

TEST_F(CameraRigsTest, TheFreeLookSetsItsOwnAnglesOnTheFirstFrameWhateverTheObjectHad) {
    testing::KitWorld world;
    GameObject* eye = world.object("Eye");
    // A start rotation far from identity makes it visible if the component keeps or adds to the
    // object's own angles.
    eye->transform().localRotation = eulerDegrees(Vec3(30.0f, 60.0f, 10.0f));
    eye->addComponent<FirstPersonCam>();
    world.frames(1);
    const Quat rotation = eye->worldRotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(rotation, identityRotation())), 1.0f, 1e-6f);
}

TEST_F(CameraRigsTest, TheVerticalLookAxisHeldAtOneForAHundredFramesPitchesMinusTwoHundred) {
    testing::KitWorld world;
    GameObject* eye = world.object("Eye");
    auto* look = eye->addComponent<FirstPersonCam>();
    // The axes are set once and stay held for all 100 frames. At 2 degrees per unit and frame, 1.0
    // gives a pitch of -200 and 0.5 gives a yaw of 100.
    world.input.setAxis(input_names::kMouseY, 1.0f);
    world.input.setAxis(input_names::kMouseX, 0.5f);
    world.frames(100);
    EXPECT_FLOAT_EQ(std::get<float>(look->type().field("pitch")->get(*look)), -200.0f);
    EXPECT_FLOAT_EQ(std::get<float>(look->type().field("yaw")->get(*look)), 100.0f);
    // Not clamped: the view has turned over, looking back and up.
    const Vec3 forward = eye->worldRotation() * Vec3(0.0f, 0.0f, 1.0f);
    const Quat expected = eulerDegrees(Vec3(-200.0f, 100.0f, 0.0f));
    // Directions are compared instead of angles, because a pitch of -200 and one of 160 are the
    // same turn and could not be told apart from the rotation.
    EXPECT_NEAR(glm::length(forward - expected * Vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
}

TEST_F(CameraRigsTest, TheSpinnerTurnsFiftyDegreesAScaledSecondAboutItsOwnUp) {
    struct Case {
        const char* reason;
        float timeScale;
        float degrees;  // after one real second
    };
    const Case cases[] = {
        {"normal time", 1.0f, 50.0f},
        {"half speed", 0.5f, 25.0f},
        {"time scale 0: it stops", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the turn and the time scale of the previous one out of
        // the result.
        testing::KitWorld world;
        GameObject* parent = world.object("Tilted");
        parent->transform().localRotation = eulerDegrees(Vec3(0.0f, 0.0f, 90.0f));  // its up is the world's -X
        GameObject* spinner = world.object("Spinner", parent);
        spinner->addComponent<rotation>();
        world.runtime.setTimeScale(c.timeScale);
        world.frames(16);  // one second of 1/16 s frames
        // The local rotation leaves out the parent's tilt. A turn about the world's up would show
        // here as a different axis, not as local Y.
        const Quat local = spinner->transform().localRotation;
        EXPECT_NEAR(glm::degrees(glm::angle(local)), c.degrees, 1e-3f) << c.reason;
        // A zero rotation has no axis of its own, and glm::axis then returns Z, so the check would
        // fail for the stopped case.
        if (c.degrees > 0.0f) {
            EXPECT_NEAR(glm::axis(local).y, 1.0f, 1e-4f) << c.reason << ": about its own up";
        }
    }
}

TEST_F(CameraRigsTest, CameraCullingGivesLayerThirteenOneHundredTwentyAndLeavesTheRestToTheFarPlane) {
    testing::KitWorld world;
    Camera* camera = testing::addCamera(world);
    // 55 is neither of the expected values, so an entry that the component left alone shows up in
    // the loop below.
    camera->layerCullDistances = std::vector<float>(32, 55.0f);  // replaced whole
    camera->gameObject().addComponent<CameraCulling>();
    world.frames(1);
    // The size is asserted first because the loop indexes all 32 entries.
    ASSERT_EQ(camera->layerCullDistances.size(), 32u);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_EQ(camera->layerCullDistances[static_cast<std::size_t>(layer)], layer == 13 ? 120.0f : 0.0f)
            << "layer " << layer;
    }
}

}  // namespace
}  // namespace qf

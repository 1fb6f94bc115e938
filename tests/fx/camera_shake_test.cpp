// Camera shake: the object drifts about its start position in world X and Y only, within
// the two radii, and holds still while the time scale is 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fx/camera_shake.hpp"
#include "fx/fx_world.hpp"
#include "platform/noise.hpp"

namespace qf {
namespace {

using CameraShakeTest = testing::FxTest;

constexpr Vec3 kStart{4.0f, 2.0f, -7.0f};

struct ShakeScene {
    ShakeScene() {
        object = world.object("Shaken");
        object->transform().localPosition = kStart;
        object->transform().localRotation = eulerDegrees(Vec3(10.0f, 20.0f, 0.0f));
        shake = object->addComponent<CameraShake>();
    }
    testing::KitWorld world;
    GameObject* object = nullptr;
    CameraShake* shake = nullptr;
};


TEST_F(CameraShakeTest, TheOffsetStaysWithinBothRadiiInXAndYAndLeavesDepthAndRotationAlone) {
    ShakeScene s;
    const Quat turned = s.object->worldRotation();
    Vec2 largest(0.0f);
    for (int i = 0; i < 2000; ++i) {
        s.world.frames(1);
        const Vec3 offset = s.object->worldPosition() - kStart;
        largest = glm::max(largest, glm::abs(Vec2(offset)));
        ASSERT_FLOAT_EQ(offset.z, 0.0f);
    }
    EXPECT_LE(largest.x, 3.5f);
    EXPECT_LE(largest.y, 3.5f);
    EXPECT_GT(largest.x, 0.5f);  // it does drift
    EXPECT_GT(largest.y, 0.5f);
    EXPECT_EQ(s.object->worldRotation(), turned);
}

TEST_F(CameraShakeTest, StillCasesHoldThePosition) {
    struct Case {
        const char* reason;
        float radius;     // both radii
        float timeScale;  // from frame 10 on
        bool atStart;     // held at the start position (else at the offset of frame 10)
    };
    const Case cases[] = {
        {"both radii 0: no offset at all", 0.0f, 1.0f, true},
        {"time scale 0: the noise stops and the last offset holds", 3.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        ShakeScene s;
        s.shake->bigRadius = s.shake->smallRadius = c.radius;
        s.world.frames(10);
        const Vec3 held = s.object->worldPosition();
        s.world.runtime.setTimeScale(c.timeScale);
        s.world.frames(30);
        EXPECT_EQ(s.object->worldPosition(), c.atStart ? kStart : held) << c.reason;
    }
}

TEST_F(CameraShakeTest, TheEnginesPerlinNoiseIsSmoothAndWithinZeroToOne) {
    float previous = perlinNoise(0.3f, 0.7f);
    float low = 1.0f, high = 0.0f;
    for (int i = 1; i < 4000; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        const float value = perlinNoise(0.3f + t, 0.7f + t);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        EXPECT_LT(std::abs(value - previous), 0.05f) << "a step of 0.01 moves it little";
        low = std::min(low, value);
        high = std::max(high, value);
        previous = value;
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    EXPECT_FLOAT_EQ(perlinNoise(3.0f, 5.0f), 0.5f);  // zero at the lattice points
}

}  // namespace
}  // namespace qf

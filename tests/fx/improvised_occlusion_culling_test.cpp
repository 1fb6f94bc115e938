// The far-plane culling: one row of rays a frame, pulled in by 16 after each pass in which
// no ray reached the far plane, pushed out at once to the first ray that does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fx/fx_world.hpp"
#include "fx/improvised_occlusion_culling.hpp"
#include "platform/render.hpp"

namespace qf {
namespace {

using CullingTest = testing::FxTest;

constexpr int kFramesPerPass = 23;

struct CullingScene {
    /// A camera at the origin looking along +Z; `fieldOfView` degrees.
    explicit CullingScene(float fieldOfView = 60.0f) {
        camera = testing::addCamera(world);
        camera->fieldOfView = fieldOfView;
        culling = camera->gameObject().addComponent<ImprovisedOcclusionCulling>();
    }
    /// A wall across the whole view whose near face is `depth` metres ahead.
    void wallAt(float depth) { testing::addBox(world, Vec3(0.0f, 0.0f, depth + 0.5f), Vec3(100.0f, 100.0f, 1.0f)); }
    /// The far plane after each of `n` frames.
    std::vector<int> farPlanes(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            world.frames(1);
            out.push_back(static_cast<int>(camera->farClipPlane));
        }
        return out;
    }

    testing::KitWorld world;
    Camera* camera = nullptr;
    ImprovisedOcclusionCulling* culling = nullptr;
};

// A pass takes 23 frames: the start casts the first row and the end of frame 1 the second,
// so pass k ends at the end of frame 23 k. farPlanes(n)[i] is the far plane after frame i + 1.
TEST_F(CullingTest, AWallAtFiveAndAHalfPullsTheFarPlaneInOneStepAPassDownToTwenty) {
    CullingScene s;
    s.wallAt(5.5f);
    const std::vector<int> planes = s.farPlanes(kFramesPerPass * 8);
    std::vector<int> afterPasses{planes[0]};
    for (int pass = 1; pass < 8; ++pass) afterPasses.push_back(planes[static_cast<std::size_t>(pass * kFramesPerPass - 1)]);
    EXPECT_EQ(afterPasses, (std::vector<int>{100, 84, 68, 52, 36, 20, 20, 20}));
    // It changes only where a pass ends, never within one.
    EXPECT_EQ(planes[kFramesPerPass - 2], 100);
    EXPECT_EQ(planes[2 * kFramesPerPass - 2], 84);
}

// Pulled in to 184 at the end of a pass, the next pass's first ray (200 >= 194) pushes it back
// within the same end-of-frame stage: between frames it reads 200, and the frame that ends a
// pass casts one ray more than a row.
TEST_F(CullingTest, AnOpenSkyJumpsToTwoHundredAtStartThenAlternatesWithOneEightyFour) {
    CullingScene s;
    s.culling->makeRaysVisible = true;
    std::vector<std::size_t> rays;
    for (int frame = 1; frame <= kFramesPerPass * 3; ++frame) {
        s.world.frames(1);
        EXPECT_EQ(s.camera->farClipPlane, 200.0f) << "after frame " << frame;
        rays.push_back(s.world.runtime.debugLines().size());
    }
    for (int frame = 1; frame <= kFramesPerPass * 3; ++frame) {
        const std::size_t expected = frame % kFramesPerPass == 0 ? 32 : 31;
        EXPECT_EQ(rays[static_cast<std::size_t>(frame - 1)], expected) << "frame " << frame;
    }
}

TEST_F(CullingTest, ARayCountsItsHitPlusTheBufferTruncatedOrTheMaximum) {
    struct Case {
        const char* reason;
        float hit;  // metres from the near plane along the centre ray; 0: nothing
        int expected;
    };
    const Case cases[] = {
        {"100.7 truncates to 100, plus 10", 100.7f, 110},
        {"99.9 truncates to 99, plus 10", 99.9f, 109},
        {"a near wall", 5.5f, 15},
        {"at the maximum: the maximum, without the buffer", 200.0f, 200},
        {"beyond the maximum", 250.0f, 200},
        {"nothing hit", 0.0f, 200},
    };
    for (const Case& c : cases) {
        CullingScene s;
        s.culling->setEnabled(false);  // only the ray is under test
        if (c.hit > 0.0f) s.wallAt(c.hit + s.camera->nearClipPlane);
        s.world.frames(1);
        EXPECT_EQ(s.culling->CastOcclusionRay(0.5f, 0.5f), c.expected) << c.reason;
    }
}

TEST_F(CullingTest, TheThresholdIsTheFarPlanePlusTheBufferAndReachingItExtends) {
    struct Case {
        const char* reason;
        float wall;       // metres ahead of the near plane; a narrow view sees it at this depth only
        int atStart;      // the far plane after the start's row
        int afterPass;    // ... once the first full pass is over
    };
    const Case cases[] = {
        {"110 equals the threshold 110: extends to 110 at once", 100.7f, 110, 110},
        // Pulled in to 84 after the pass, the next pass's first ray (109 >= 94) extends it.
        {"109 stays under 110: the first pass ends without extending", 99.9f, 100, 109},
    };
    for (const Case& c : cases) {
        CullingScene s(0.01f);
        s.wallAt(c.wall + s.camera->nearClipPlane);
        const std::vector<int> planes = s.farPlanes(kFramesPerPass);
        EXPECT_EQ(planes.front(), c.atStart) << c.reason;
        EXPECT_EQ(planes[kFramesPerPass - 2], c.atStart) << c.reason;
        EXPECT_EQ(planes.back(), c.afterPass) << c.reason;
    }
}

// A ray is worth at most maxDistance or farPlaneBuffer + maxDistance - 1: a far plane whose
// threshold lies beyond that only recedes, pass by pass, until it comes within reach.
TEST_F(CullingTest, AFarPlaneBeyondWhatARayCanBeWorthRecedesIntoReach) {
    struct Case {
        const char* reason;
        int defaultFarPlane;
        int maxDistance;
        float wall;  // metres ahead of the near plane; 0: open sky
        std::vector<int> afterPasses;  // after the start, then after each full pass
    };
    const Case cases[] = {
        {"open sky worth 50: down to 36, where 50 reaches the threshold 46", 100, 50, 0.0f,
         {100, 84, 68, 52, 50, 50, 50}},
        {"a wall at 49.5 worth 59: it reaches 46 as well", 100, 50, 49.5f, {100, 84, 68, 52, 59, 59, 59}},
        {"the threshold 59 is what that wall is worth: it extends at the start", 49, 50, 49.5f,
         {59, 59, 59, 59, 59, 59, 59}},
    };
    for (const Case& c : cases) {
        CullingScene s(0.01f);
        s.culling->defaultFarPlane = c.defaultFarPlane;
        s.culling->maxDistance = c.maxDistance;
        if (c.wall > 0.0f) s.wallAt(c.wall + s.camera->nearClipPlane);
        const std::vector<int> planes = s.farPlanes(kFramesPerPass * 6);
        std::vector<int> afterPasses{planes[0]};
        for (int pass = 1; pass <= 6; ++pass) {
            afterPasses.push_back(planes[static_cast<std::size_t>(pass * kFramesPerPass - 1)]);
        }
        EXPECT_EQ(afterPasses, c.afterPasses) << c.reason;
    }
}

TEST_F(CullingTest, AtMostOneRowOfRaysAFramePlusOneMoreWhenAnExtensionRestartsThePass) {
    struct Case {
        const char* reason;
        bool wall;
        std::size_t most;
    };
    const Case cases[] = {
        {"enclosed: every frame casts exactly one row", true, 31},
        {"open: an extension frame adds the next pass's first row", false, 62},
    };
    for (const Case& c : cases) {
        CullingScene s;
        s.culling->makeRaysVisible = true;
        if (c.wall) s.wallAt(5.5f);
        std::size_t most = 0;
        for (int i = 0; i < kFramesPerPass * 3; ++i) {
            s.world.frames(1);
            // The lines of a frame's end-of-frame stage wait for the next render: one frame's rays.
            most = std::max(most, s.world.runtime.debugLines().size());
            for (const DebugLine& line : s.world.runtime.debugLines()) {
                EXPECT_EQ(line.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
                EXPECT_NEAR(glm::length(line.to - line.from), 20.0f, 1e-3f);
            }
        }
        if (c.wall) {
            EXPECT_EQ(most, c.most) << c.reason;
        } else {
            EXPECT_LE(most, c.most) << c.reason;
        }
    }
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

// A room of walls a few millimetres thick, 4 m round the camera on every side: every ray
// hits a wall nearer than the far plane, so the far plane comes in to 20 as before a solid
// wall. Bullet's cast stepped through such walls now and then, and the culling saw through
// them to the open sky beyond.
TEST_F(CullingTest, AThinWalledRoomPullsTheFarPlaneDownToTwenty) {
    struct Case {
        const char* reason;
        float thickness;  // metres
    };
    const Case cases[] = {
        {"walls 5 cm thick (Bullet's cast hits them)", 0.05f},
        {"walls 5 mm thick", 0.005f},
        {"walls 1 mm thick", 0.001f},
    };
    for (const Case& c : cases) {
        CullingScene s;
        constexpr float kHalf = 4.0f;  // metres from the camera to each wall's inner face
        const float t = c.thickness, across = 2.0f * kHalf + 2.0f * t;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) {
                Vec3 centre(0.0f), size(across);
                centre[axis] = side * (kHalf + t / 2.0f);
                size[axis] = t;
                testing::addBox(s.world, centre, size, "Wall");
            }
        }
        const std::vector<int> planes = s.farPlanes(kFramesPerPass * 7);
        EXPECT_EQ(planes.back(), 20) << c.reason;
        EXPECT_EQ(*std::max_element(planes.begin(), planes.end()), 100) << c.reason << ": no ray saw through a wall";
    }
}

TEST_F(CullingTest, DisablingStopsThePassesAndEnablingStartsThemOverFromTheFarPlaneAsItIs) {
    CullingScene s;
    s.culling->makeRaysVisible = true;
    s.wallAt(5.5f);
    s.world.frames(kFramesPerPass);
    EXPECT_EQ(s.camera->farClipPlane, 84.0f);
    s.culling->setEnabled(false);
    s.world.frames(kFramesPerPass * 2);
    EXPECT_EQ(s.camera->farClipPlane, 84.0f);
    EXPECT_TRUE(s.world.runtime.debugLines().empty()) << "no rays while disabled";
    s.culling->setEnabled(true);
    s.world.frames(kFramesPerPass);
    EXPECT_EQ(s.camera->farClipPlane, 68.0f);
}

}  // namespace
}  // namespace qf

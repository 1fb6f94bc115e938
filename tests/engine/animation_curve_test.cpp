// Keyframe curves: Hermite between keys with the tangents the keys give, flat outside them.
#include <gtest/gtest.h>

#include "platform/curve.hpp"

namespace qf::testing {
namespace {

// Evaluates a few small curves at chosen times and compares the results with values worked out by
// hand. Each key is given as time, value, incoming tangent and outgoing tangent, and a segment
// uses the outgoing tangent of its left key and the incoming one of its right key.
struct CurvePoint {
    float time;
    float value;
    const char* reason;
};

TEST(AnimationCurve, ValuesFollowTheKeysAndTheirTangents) {
    const AnimationCurve easeOut{{{0.0f, 0.0f, 0.0f, 2.4f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    const AnimationCurve line{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    const AnimationCurve settle{{{0.0f, 0.0f, 0.0f, 3.0f}, {0.75f, 1.04f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    // Between the two keys the Hermite form becomes 0.4t^3 - 1.8t^2 + 2.4t, which at 0.5 gives
    // 0.05 - 0.45 + 1.2 = 0.8, well above the straight line's 0.5.
    const CurvePoint easeOutPoints[] = {
        {0.0f, 0.0f, "the first key"},
        {1.0f, 1.0f, "the last key"},
        {0.5f, 0.4f * 0.125f - 1.8f * 0.25f + 2.4f * 0.5f, "the cubic of the two tangents halfway"},
        {-0.5f, 0.0f, "flat before the first key"},
        {1.5f, 1.0f, "flat after the last key"},
    };
    for (const CurvePoint& p : easeOutPoints) EXPECT_NEAR(easeOut.evaluate(p.time), p.value, 1e-5f) << p.reason;
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.evaluate(t), t, 1e-5f) << "slope 1 at both ends";
    EXPECT_NEAR(settle.evaluate(0.75f), 1.04f, 1e-5f) << "a middle key is met exactly";
    EXPECT_GT(settle.evaluate(0.8f), 1.0f) << "between the overshoot and the end";
    EXPECT_NEAR(settle.evaluate(1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(AnimationCurve{}.evaluate(0.5f), 0.0f) << "a curve without keys";
    EXPECT_EQ((AnimationCurve{{{0.3f, 0.7f, 0.0f, 0.0f}}}).evaluate(0.9f), 0.7f) << "one key: its value everywhere";
}

}  // namespace
}  // namespace qf::testing

// Where the last bullet's camera stands: behind the projectile on the level line from the
// target, raised and to the right of the view toward it, whatever way the shot goes.
#include "level/bullet_camera.hpp"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(BulletCamera, StandsBehindTheProjectileOnTheLineFromTheTarget) {
    struct Case {
        const char* reason;
        Vec3 bullet, target, expected;
    };
    const Case cases[] = {
        {"a shot along +Z: back is -Z, right is +X", {0, 1, 0}, {0, 1, 10}, {0.5f, 1.25f, -2}},
        {"a shot along +X: back is -X, right is -Z", {0, 1, 0}, {10, 1, 0}, {-2, 1.25f, -0.5f}},
        {"a target below: the camera stays level behind, not under the floor", {0, 2, 0}, {0, 0, 10}, {0.5f, 2.25f, -2}},
        {"the projectile on the target: it still stands back", {3, 1, 3}, {3, 1, 3}, {3.5f, 1.25f, 1}},
    };
    for (const Case& c : cases) {
        const Vec3 at = framingPosition(c.bullet, c.target, 2.0f, 0.25f, 0.5f);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.reason;
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.reason;
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f) << c.reason;
    }
}

}  // namespace
}  // namespace qf

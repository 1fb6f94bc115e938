// Where the last bullet's camera stands: behind the projectile on the level line from the
// target, raised and to the right of the view toward it, whatever way the shot goes; in a
// small scene, that it looks at the target, comes in front of a wall instead of starting
// inside it, and fades the HUD out while it is on.
#include "level/bullet_camera.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "level/hook_scene.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"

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

/// A target 10 m ahead of a projectile at the origin, the camera under the projectile, and
/// the HUD; a wall across the shot behind the projectile when `wallAt` is set (its near face
/// at that z).
struct FramingScene {
    explicit FramingScene(std::optional<float> wallAt) {
        GameObject* canvas = world.object("Canvas");
        hud = world.object("Hud", canvas);
        target = world.object("Enemy");
        target->transform().localPosition = Vec3(0.0f, 0.0f, 10.0f);
        GunFire::bulletTarget = target;
        if (wallAt) {
            GameObject* wall = world.object("Wall");
            wall->transform().localPosition = Vec3(0.0f, 0.0f, *wallAt - 0.5f);
            wall->addComponent<BoxCollider>()->size = Vec3(20.0f, 20.0f, 1.0f);
        }
        bullet = world.object("Projectile");
        camera = world.object("Bullet Camera", bullet)->addComponent<BulletCamera>();
    }
    Vec3 aim() const { return target->worldPosition() + Vec3(0.0f, camera->aimHeight, 0.0f); }
    Vec3 at() const { return camera->gameObject().worldPosition(); }
    Vec3 forward() const { return camera->gameObject().worldRotation() * Vec3(0.0f, 0.0f, 1.0f); }
    float hudAlpha() const {
        const CanvasGroup* group = hud->getComponent<CanvasGroup>();
        return group != nullptr ? group->alpha : 1.0f;
    }

    testing::KitWorld world;
    GameObject* hud = nullptr;
    GameObject* target = nullptr;
    GameObject* bullet = nullptr;
    BulletCamera* camera = nullptr;
};

using BulletCameraScene = testing::HookTest;

TEST_F(BulletCameraScene, LooksAtTheTargetFromInFrontOfAnyWallAndHidesTheHudWhileOn) {
    {
        testing::KitWorld probe;
        if (!testing::physicsRaysHit(probe)) GTEST_SKIP() << "the physics world does not answer ray casts yet";
    }
    const struct {
        const char* reason;
        std::optional<float> wallAt;
        float nearestZ;  // the camera stands at this z or further toward the target
    } cases[] = {
        {"open ground: the full distance back", std::nullopt, -2.6f},
        {"a wall 1 m behind the projectile: the camera comes in front of it", -1.0f, -1.0f},
        {"a wall right at the projectile: still in front of it, never inside", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        FramingScene s(c.wallAt);
        s.world.frames(2);
        EXPECT_FLOAT_EQ(s.hudAlpha(), 0.0f) << c.reason << ": the HUD shows under the camera";
        const Vec3 at = s.at();
        EXPECT_GE(at.z, c.nearestZ - 1e-3f) << c.reason;
        EXPECT_LT(at.z, 10.0f - 1.0f) << c.reason << ": the camera is not behind the projectile's way";
        if (!c.wallAt) {
            const Vec3 expected = framingPosition(Vec3(0.0f), s.aim(), s.camera->distance, s.camera->rise, s.camera->side);
            EXPECT_NEAR(glm::length(at - expected), 0.0f, 1e-3f) << c.reason;
        }
        EXPECT_GT(glm::dot(s.forward(), glm::normalize(s.aim() - at)), 0.9999f) << c.reason << ": not looking at the target";
        s.world.runtime.destroy(s.camera->gameObject());
        s.world.frames(1);
        EXPECT_FLOAT_EQ(s.hudAlpha(), 1.0f) << c.reason << ": the HUD did not come back";
    }
}

}  // namespace
}  // namespace qf

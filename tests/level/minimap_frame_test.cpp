// Where the minimap looks: at the whole play area when it fits, else following the player
// with the view's edges held at the area's; straight down and north up however the player
// turns; measured on the level that is shown.
#include "level/minimap_frame.hpp"

#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

TEST(MinimapFrame, CentresOnAnAreaThatFitsAndFollowsThePlayerInsideOneThatDoesNot) {
    struct Case {
        const char* reason;
        MapArea area;
        Vec2 player, expected;
    };
    const MapArea wide{{-50, 0}, {50, 40}};  // wider than the 50 m view, not as deep
    const Case cases[] = {
        {"a small area is centred wherever the player stands", {{-10, -10}, {30, 20}}, {-8, 18}, {10, 5}},
        {"in the middle of a wide area the view follows the player", wide, {5, 2}, {5, 20}},
        {"near the area's edge the view stops at it", wide, {-48, 35}, {-25, 20}},
        {"beyond the edge too", wide, {70, 35}, {25, 20}},
        {"an area exactly as wide as the view is centred", {{0, 0}, {50, 50}}, {40, 40}, {25, 25}},
        {"no area: the view is on the player", MapArea{}, {3, -4}, {3, -4}},
    };
    for (const Case& c : cases) {
        const Vec2 centre = mapCentre(c.area, c.player, 25.0f);
        EXPECT_NEAR(centre.x, c.expected.x, 1e-4f) << c.reason;
        EXPECT_NEAR(centre.y, c.expected.y, 1e-4f) << c.reason;
    }
}

class MinimapFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
    }
    // A level root holding one floor `size` metres across, centred at `centre`, drawn as a
    // unit box scaled up (as the arenas are) under a turned, moved parent.
    GameObject* level(const char* name, Vec2 centre, Vec2 size) {
        GameObject* root = world.runtime.createObject(name);
        GameObject* walls = world.runtime.createObject("Walls", root);
        walls->transform().localPosition = Vec3(centre.x, 0.0f, centre.y);
        walls->transform().localRotation = eulerDegrees(Vec3(0, 90, 0));
        walls->transform().localScale = Vec3(size.y, 1.0f, size.x);  // turned: x and z swap
        GameObject* floor = world.runtime.createObject("Floor", walls);
        floor->transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
        floor->addComponent<MeshRenderer>();
        return root;
    }
    testing::TestWorld world;
};

TEST_F(MinimapFrameTest, TheCameraLooksStraightDownOnTheShownLevelWhateverWayThePlayerTurns) {
    GameObject* hidden = level("Level 1", {0, 0}, {400, 400});
    GameObject* shown = level("Level 2", {0, 30}, {30, 100});  // 30 m wide, 100 m deep
    hidden->hide();
    GameObject* player = world.runtime.createObject("Player");
    player->transform().localPosition = Vec3(8.0f, 0.9f, 2.0f);
    player->transform().localRotation = eulerDegrees(Vec3(0, 130, 0));
    GameObject* map = world.runtime.createObject("Minimap Camera", player);
    map->addComponent<Camera>()->orthographicSize = 25.0f;
    auto* frame = map->addComponent<MinimapFrame>();
    frame->levels = {Ref<GameObject>(hidden), Ref<GameObject>(shown)};
    world.frames(1);

    // Across, the 32 m (with its margins) fit: centred. Along, 102 m do not: the view's
    // near edge stays on the area's (-21 m), so the player 2 m in is not at the centre.
    const Vec3 at = map->worldPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.z, -21.0f + 25.0f, 1e-3f);
    EXPECT_NEAR(at.y, 20.9f, 1e-3f);
    const Vec3 forward = map->worldRotation() * Vec3(0, 0, 1);
    const Vec3 up = map->worldRotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f) << "the map camera looks straight down";
    EXPECT_NEAR(up.z, 1.0f, 1e-4f) << "north (+Z) is at the top of the map";

    player->transform().localPosition = Vec3(8.0f, 0.9f, 50.0f);  // deep in the level
    world.frames(1);
    EXPECT_NEAR(map->worldPosition().z, 50.0f, 1e-3f) << "the view follows the player along";

    shown->hide();
    hidden->show();
    world.frames(1);
    EXPECT_NEAR(map->worldPosition().x, 8.0f, 1e-3f) << "the other level, measured anew, is wide: followed";
}

TEST_F(MinimapFrameTest, AFrameWithNothingToFollowOrNoCameraSaysSo) {
    testing::LogCapture log;
    GameObject* loose = world.runtime.createObject("Map");
    loose->addComponent<MinimapFrame>();
    world.frames(1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "MinimapFrame at /Map: no parent to follow"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "MinimapFrame at /Map: no Camera on its object"));
}

}  // namespace
}  // namespace qf

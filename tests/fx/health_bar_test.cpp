// The health bar: fills with a trailing fill, opacity by state, the bound field clamped at
// 0, full health raised by a heal, size by depth, the nearest bar on top, and its canvas.
#include <gtest/gtest.h>

#include "fx/health_bar_scene.hpp"
#include "fx/healthbar_root.hpp"

namespace qf {
namespace {

using HealthBarTest = testing::FxTest;
using testing::HealthBarScene;

// Full health is the 100 the enemy is made with, so 40 must show as 0.4 of the bar. The Health
// fill takes that value in the very next frame, while the Background fill trails behind it.
TEST_F(HealthBarTest, ADropFromHundredToFortyFillsAtOnceAndTheTrailDrainsInATenthOfASecond) {
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    s.frames(3);
    HealthBarScene::hitPoints(*bar) = 40.0f;
    // One physics step a frame: the trail jumps to 0.5 and drains 0.02 a step (one bar a second).
    const float trail[] = {0.48f, 0.46f, 0.44f, 0.42f, 0.40f, 0.40f, 0.40f};
    // The jump and the first drain fall in the same frame, so the list starts at 0.5 - 0.02 =
    // 0.48. Five steps of 0.02 s reach 0.40, which is the tenth of a second; the two extra entries
    // check that the trail stops at the fill and does not run below it.
    for (const float expected : trail) {
        s.frames(1);
        EXPECT_FLOAT_EQ(HealthBarScene::fill(*bar, "Health")->fillAmount, 0.4f);
        // The trail is the result of repeated subtraction, so it is compared with a tolerance for
        // the rounding that adds up.
        EXPECT_NEAR(HealthBarScene::fill(*bar, "Background")->fillAmount, expected, 1e-5f);
    }
}

TEST_F(HealthBarTest, TheOpacityFlashesForASecondAfterAHitThenFadesToSevenTenths) {
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    s.frames(3);
    EXPECT_FLOAT_EQ(HealthBarScene::alpha(*bar), 1.0f) << "full health";
    HealthBarScene::hitPoints(*bar) = 40.0f;
    s.frames(1);
    s.copyOf(*bar)->getComponent<CanvasGroup>()->alpha = 0.3f;  // the flash sets it, whatever it was
    s.frames(1);
    EXPECT_FLOAT_EQ(HealthBarScene::alpha(*bar), 1.0f) << "during the flash";
    // The frame after the write is the one that sees the hit. The single frame above and these 48
    // make 49 x 0.02 = 0.98 s since then, the last moment before the flash ends.
    s.frames(48);
    EXPECT_FLOAT_EQ(HealthBarScene::alpha(*bar), 1.0f) << "0.98 s after the hit";
    // The second 0.7 shows that the fade has a floor and does not go on to 0.6.
    const float fading[] = {0.9f, 0.8f, 0.7f, 0.7f};  // from 1.0 s after the hit, 0.1 a frame
    for (const float expected : fading) {
        s.frames(1);
        EXPECT_NEAR(HealthBarScene::alpha(*bar), expected, 1e-5f);
    }
}

TEST_F(HealthBarTest, ADeadBarWaitsForItsTrailThenFadesOutAndAHiddenOneFadesToo) {
    struct Case {
        const char* reason;
        float depth;
        float health;  // from frame 3 on
        // For the dead bar the trail jumps to 0.1 above the empty fill and needs 0.1 / 0.02 = 5
        // steps to drain; the fade shows from the seventh frame on.
        int waitFrames;  // frames before it starts fading by 0.1 a frame
    };
    const Case cases[] = {
        {"dead: waits until the trailing fill has drained from 0.1", 10.0f, 0.0f, 6},
        {"behind the camera: hidden at once", -10.0f, 100.0f, 0},
    };
    for (const Case& c : cases) {
        HealthBarScene s;
        HealthBar* bar = s.addEnemy(c.depth);
        s.frames(3);
        HealthBarScene::hitPoints(*bar) = c.health;
        s.frames(c.waitFrames);
        // Read from the scene and not assumed to be 1: the bar behind the camera has been hidden
        // since it was made, so it may already be partly or wholly faded. That is also why the
        // expected value is held at 0.
        const float before = HealthBarScene::alpha(*bar);
        s.frames(1);
        EXPECT_NEAR(HealthBarScene::alpha(*bar), std::max(before - 0.1f, 0.0f), 1e-5f) << c.reason;
        // Ten frames of 0.1 are enough to go from 1 to 0; the others check that the opacity stays
        // there.
        s.frames(20);
        EXPECT_FLOAT_EQ(HealthBarScene::alpha(*bar), 0.0f) << c.reason;
    }
}

TEST_F(HealthBarTest, TheBoundFieldIsClampedAtZeroAndAHealRaisesFullHealth) {
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    s.frames(2);
    HealthBarScene::hitPoints(*bar) = -20.0f;
    s.frames(1);
    EXPECT_EQ(HealthBarScene::hitPoints(*bar), 0.0f) << "written back in the enemy's own component";

    HealthBarScene::hitPoints(*bar) = 150.0f;
    s.frames(1);
    EXPECT_EQ(bar->GetDefaultHealth(), 150.0f);
    // The raised full health is checked after one frame, the fill measured against it only after a
    // second.
    s.frames(1);
    EXPECT_FLOAT_EQ(HealthBarScene::fill(*bar, "Health")->fillAmount, 1.0f) << "150 now counts as full";
    // 75 / 150 = 0.5; measured against the first full health of 100 it would be 0.75, so this
    // tells whether the heal really moved the full value.
    HealthBarScene::hitPoints(*bar) = 75.0f;
    s.frames(1);
    EXPECT_FLOAT_EQ(HealthBarScene::fill(*bar, "Health")->fillAmount, 0.5f);
}

TEST_F(HealthBarTest, TheBarShrinksWithDepthAndHasNoSizeBehindTheCamera) {
    struct Case {
        const char* reason;
        bool keepSize;
        float scale;
        float depth;
        Vec2 size;  // canvas units
    };
    // With keepSize the size is template x scale / depth: 100 x 1 / 10 = 10 wide and 20 x 1 / 10 =
    // 2 high. Without it the size is template / scale, 100 / 2 = 50 by 20 / 2 = 10, and the depth
    // of 20 plays no part.
    const Case cases[] = {
        {"10 m deep", true, 1.0f, 10.0f, {10.0f, 2.0f}},
        {"20 m deep: half the size", true, 1.0f, 20.0f, {5.0f, 1.0f}},
        {"scale 10: the template's size at 10 m", true, 10.0f, 10.0f, {100.0f, 20.0f}},
        {"a fixed size: the template over the scale", false, 2.0f, 20.0f, {50.0f, 10.0f}},
        {"behind the camera: no size, not a plate over the view while it fades", true, 1.0f, -10.0f, {0.0f, 0.0f}},
        {"a fixed size behind the camera: none either, not a bar at the mirrored point", false, 2.0f, -20.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        HealthBarScene s;
        HealthBar* bar = s.addEnemy(c.depth);
        bar->keepSize = c.keepSize;
        bar->scale = c.scale;
        s.frames(2);
        const Vec2 size = HealthBarScene::copyOf(*bar)->getComponent<RectTransform>()->size;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.reason;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.reason;
    }
}

TEST_F(HealthBarTest, TheNearestOfTwoOverlappingBarsIsDrawnOnTop) {
    struct Case {
        const char* reason;
        float first, second;  // depths, in the order the bars are made
    };
    // Both orders of creation are tried, because with one alone the order in which the copies were
    // made could give the right answer by chance.
    const Case cases[] = {
        {"the near one made first", 8.0f, 16.0f},
        {"the near one made last", 16.0f, 8.0f},
    };
    for (const Case& c : cases) {
        HealthBarScene s;
        HealthBar* a = s.addEnemy(c.first, 100.0f, "A");
        HealthBar* b = s.addEnemy(c.second, 100.0f, "B");
        s.frames(3);
        GameObject* near = HealthBarScene::copyOf(c.first < c.second ? *a : *b);
        GameObject* far = HealthBarScene::copyOf(c.first < c.second ? *b : *a);
        // Sibling indices can only be compared under one parent, so the test stops here if the two
        // copies have different ones.
        ASSERT_EQ(near->parent(), far->parent());
        EXPECT_EQ(near->parent()->name(), "HealthbarRoot");
        EXPECT_GT(near->siblingIndex(), far->siblingIndex()) << c.reason << ": drawn later, in front";
    }
}

TEST_F(HealthBarTest, TheTextShowsCurrentOverFullInShortestForm) {
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f, 80.0f);
    bar->showHealthInfo = true;
    s.frames(1);
    // 80 is the value the enemy was made with and remains the full one after the drop. The pair
    // covers both forms of number: 37.5 keeps its fraction, 80 shows no decimals.
    HealthBarScene::hitPoints(*bar) = 37.5f;
    s.frames(1);
    const Text* text = HealthBarScene::copyOf(*bar)->child("HealthInfo")->getComponent<Text>();
    EXPECT_EQ(text->text, "37.5 / 80");
    EXPECT_TRUE(text->autoSize);
    EXPECT_EQ(text->minSize, 1);
    EXPECT_EQ(text->maxSize, 500);
}

TEST_F(HealthBarTest, TheBarLooksForTheLastEnabledScreenOverlayCanvasAndSaysWhy) {
    struct Case {
        const char* reason;
        bool overlayEnabled;
        bool worldCanvas;
        int errors;
        bool barMade;
    };
    const Case cases[] = {
        {"one overlay canvas", true, false, 0, true},
        {"a world-space canvas beside it is named", true, true, 1, true},
        {"a disabled canvas does not serve", false, false, 1, false},
    };
    for (const Case& c : cases) {
        testing::LogCapture logs;
        HealthBarScene s;
        // The canvases must be in their final state before addEnemy, because the search for one
        // already runs while the enemy is awakened, as the last case of this test shows.
        s.canvas->setEnabled(c.overlayEnabled);
        if (c.worldCanvas) s.world.object("Sign")->addComponent<Canvas>()->renderMode = canvas_modes::kWorldSpace;
        HealthBar* bar = s.addEnemy(10.0f);
        s.frames(1);
        EXPECT_EQ(logs.count(LogLevel::Error), c.errors) << c.reason;
        // The bar's reference to its copy stays empty when no canvas serves, so copyOf gives null.
        // In the second row an error is logged and the bar is made all the same.
        EXPECT_EQ(HealthBarScene::copyOf(*bar) != nullptr, c.barMade) << c.reason;
    }
    testing::LogCapture logs;
    HealthBarScene none;
    none.world.runtime.destroy(none.canvas->gameObject());
    none.frames(1);
    // No frame follows, so the message has to come from the awakening inside addEnemy.
    none.addEnemy(10.0f);
    EXPECT_TRUE(logs.has(LogLevel::Error, "HealthBar found no canvas"));
}

TEST_F(HealthBarTest, WithoutATemplateTheBarWarnsAndStaysInert) {
    testing::LogCapture logs;
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    // addEnemy binds a template every time, so it is taken away afterwards, and start() is called
    // by hand to meet the missing template without running a frame.
    bar->HealthbarTemplate = nullptr;
    bar->start();
    EXPECT_TRUE(logs.has(LogLevel::Warning, "has no HealthbarTemplate"));
}

TEST_F(HealthBarTest, TheBoundFieldIsFoundByNameOnEveryAccess) {
    testing::KitWorld world;
    GameObject* enemy = world.object("Enemy");
    auto* health = enemy->addComponent<EnemyDamageReceiver>();
    auto* weapon = enemy->addComponent<FpsWeapon>();
    health->hitPoints = 64.0f;
    weapon->roundsLeft = 12;
    struct Case {
        const char* reason;
        Component* target;
        const char* field;
        float reads;
    };
    const Case cases[] = {
        {"bound", health, "hitPoints", 64.0f},
        {"no target", nullptr, "hitPoints", 0.0f},
        {"a misnamed field", health, "hitpoints", 0.0f},
        {"an int field through the float variant", weapon, "roundsLeft", 0.0f},
    };
    testing::LogCapture logs;
    for (const Case& c : cases) {
        RemoteFloatHealth link;
        link.targetScript = Ref<Component>(c.target);
        link.fieldName = c.field;
        EXPECT_EQ(link.Value(), c.reads) << c.reason;
        // The value is read before this write, so the bound row still sees 64.
        link.setValue(5.0f);  // no effect without a usable field
    }
    // Of the four writes only the bound row's lands. Field names are matched with their case, so
    // "hitpoints" finds nothing, and an int field is refused and not converted, which leaves
    // roundsLeft at 12.
    EXPECT_EQ(health->hitPoints, 5.0f);
    EXPECT_EQ(weapon->roundsLeft, 12);
    EXPECT_TRUE(logs.has(LogLevel::Error, "FpsWeapon.roundsLeft is not a float field"));
    RemoteIntHealth rounds;
    rounds.targetScript = Ref<Component>(weapon);
    rounds.fieldName = "roundsLeft";
    EXPECT_EQ(rounds.Value(), 12);
    world.runtime.destroy(*enemy);
    world.frames(1);
    // A destroyed target reads like no target at all: 0, not the 12 it last held.
    EXPECT_EQ(rounds.Value(), 0) << "the target is gone";
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

// The kit hides an enemy at its death and swaps its body in: the bar, left on the canvas,
// empties, drains its trail, fades out and hides; shown again, the bar comes back.
TEST_F(HealthBarTest, AHiddenEnemysBarDrainsFadesAndHidesAndComesBackWhenShown) {
    HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    s.frames(3);
    // Kept across hiding and showing, so the checks below follow one and the same copy: it must be
    // hidden and shown again, not replaced by a new one.
    GameObject* copy = HealthBarScene::copyOf(*bar);
    bar->gameObject().hide();
    s.frames(1);
    EXPECT_EQ(HealthBarScene::fill(*bar, "Health")->fillAmount, 0.0f);
    EXPECT_TRUE(copy->shown()) << "still draining";
    // The trail starts from a full bar here, so it takes 1 / 0.02 = 50 steps, and the fade ten
    // frames more. With the frame above, 63 have run, three more than those 60.
    s.frames(62);  // a second of draining the full trail at one bar a second, then 0.1 a frame
    EXPECT_FALSE(copy->shown());
    EXPECT_FLOAT_EQ(HealthBarScene::alpha(*bar), 0.0f);
    bar->gameObject().show();
    s.frames(1);
    EXPECT_TRUE(copy->shown());
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

// A bar made after the root took its list (an enemy spawned in a later wave) is ordered too.
TEST_F(HealthBarTest, ABarMadeLaterJoinsTheDrawOrder) {
    HealthBarScene s;
    HealthBar* far = s.addEnemy(16.0f, 100.0f, "Far");
    s.frames(3);
    // One newcomer is nearer than the existing bar and one farther, so they belong on either side
    // of it. Putting new bars always last or always first would fail one of the two checks.
    HealthBar* near = s.addEnemy(8.0f, 100.0f, "Near");
    HealthBar* farther = s.addEnemy(30.0f, 100.0f, "Farther");
    s.frames(3);
    // A higher index is drawn later, so from back to front the order must be 30 m, 16 m, 8 m.
    EXPECT_GT(HealthBarScene::copyOf(*near)->siblingIndex(), HealthBarScene::copyOf(*far)->siblingIndex());
    EXPECT_GT(HealthBarScene::copyOf(*far)->siblingIndex(), HealthBarScene::copyOf(*farther)->siblingIndex());
}

}  // namespace
}  // namespace qf

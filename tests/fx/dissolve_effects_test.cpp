// The dissolve family: the level falls by 0.1 x 0.7833269 a second from 0.65 and stops below
// each component's own stop value; the look is switched on the renderers' own materials.
#include <gtest/gtest.h>

#include "fx/dissolve_effects.hpp"
#include "fx/fx_world.hpp"
#include "platform/render.hpp"

namespace qf {
namespace {

using DissolveTest = testing::FxTest;

// One frame is 1/16 s, which makes the step about 0.0048958.
constexpr float kLevelPerFrame = 0.1f * 0.7833269f / 16.0f;  // at the default speed

// Gives the expected level after a number of burning steps, not frames since the start. For
// example, 92 steps give 0.65 - 0.4504 = 0.1996, the first value below 0.2, while 91 steps still
// give 0.2045.
float levelAfter(int frames) { return 0.65f - kLevelPerFrame * static_cast<float>(frames); }

/// An object of two renderers (one on a child), a second object sharing nothing with it.
struct DissolveScene {
    DissolveScene() {
        target = world.object("Target");
        body = target->addComponent<MeshRenderer>();
        GameObject* arm = world.object("Arm", target);
        limb = arm->addComponent<MeshRenderer>();
        bystander = world.object("Bystander")->addComponent<MeshRenderer>();
    }
    // Reads the body's material only, which stands for the whole target in the timing tests.
    float level() const { return body->material().getFloat(dissolve::kPower); }
    // Runs one frame with the pointer down and then only sets it up. The release is seen in the
    // first frame the caller runs afterwards, so that frame is burning step 1 and the caller's
    // frame count equals the step count.
    void release() {
        world.input.setPointer(Vec2(640.0f, 360.0f), true);
        world.frames(1);
        world.input.setPointer(Vec2(640.0f, 360.0f), false);  // released in the next frame
    }

    testing::KitWorld world;
    GameObject* target = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* limb = nullptr;
    MeshRenderer* bystander = nullptr;
};

TEST_F(DissolveTest, AfterTheCountdownAReleaseSwitchesEveryRendererToTheBurningLook) {
    DissolveScene s;
    auto* effect = s.target->addComponent<DissolveAfterSeconds>();
    effect->dissolveEmissionColor = "#3080FF";
    s.world.frames(2);  // a countdown of 0: the first frame only arms
    s.release();
    // This is the frame that sees the release. It switches the look and also takes the first step,
    // hence levelAfter(1) below.
    s.world.frames(1);
    // The limb sits on a child object, so the loop also proves that the switch reaches renderers
    // below the target.
    for (const MeshRenderer* renderer : {s.body, s.limb}) {
        const Material& m = renderer->material();
        EXPECT_EQ(m.shader, "Dissolve");
        EXPECT_EQ(m.getTexture(dissolve::kTexture), "noise");
        EXPECT_EQ(m.getColor(dissolve::kEmissionColor), *parseColor("#3080FF"));
        EXPECT_FLOAT_EQ(m.getFloat(dissolve::kEmissionThickness), -0.05f);
        const Vec2 offset = m.getTextureOffset(dissolve::kTexture);
        // The offset is random, so only its range of 1 to 10 on both axes can be checked.
        EXPECT_TRUE(offset.x >= 1.0f && offset.x <= 10.0f && offset.y >= 1.0f && offset.y <= 10.0f);
        EXPECT_NEAR(m.getFloat(dissolve::kPower), levelAfter(1), 1e-6f);
    }
    EXPECT_EQ(s.bystander->material().shader, "");  // its own material instance, untouched
}

TEST_F(DissolveTest, TheLevelFallsWithTimeAndStopsBelowEachComponentsStopValue) {
    struct Case {
        const char* reason;
        const char* type;
        int stopsAfter;  // frames of burning until the level is first below the stop value
    };
    const Case cases[] = {
        {"after seconds: below 0.2 after 92 frames (5.75 s)", "DissolveAfterSeconds", 92},
        {"on scene load: below -0.5 after 235 frames (14.69 s)", "DissolveOnSceneLoad", 235},
    };
    for (const Case& c : cases) {
        DissolveScene s;
        const bool released = std::string(c.type) == "DissolveAfterSeconds";
        s.target->addComponent(c.type);
        // The scene load variant starts burning by itself in its first frame. The other one needs
        // a frame to arm and then a release, after which both have taken no step yet.
        if (released) {
            s.world.frames(1);
            s.release();
        }
        s.world.frames(10);
        EXPECT_NEAR(s.level(), levelAfter(10), 1e-5f) << c.reason;
        // Runs 20 frames past the expected stop. With 92 that is 102 more frames, 112 in all, and
        // the level must still be the one after 92 steps.
        s.world.frames(c.stopsAfter - 10 + 20);
        EXPECT_NEAR(s.level(), levelAfter(c.stopsAfter), 1e-5f) << c.reason << ": it holds its last level";
    }
}

TEST_F(DissolveTest, AReleaseDuringTheCountdownDoesNothingAndOneAfterTheStopBurnsOneStepMore) {
    DissolveScene s;
    auto* effect = s.target->addComponent<DissolveAfterSeconds>();
    effect->timeToDissolve = 1.0f;
    // Four frames plus the pressed one in release() make 5/16 s, well inside the 16 frames of the
    // countdown.
    s.world.frames(4);
    s.release();
    s.world.frames(4);
    EXPECT_EQ(s.body->material().shader, "") << "released 0.31 s into a 1 s countdown";
    // Asks whether the level was ever set, which reading its value alone might not tell.
    EXPECT_FALSE(s.body->material().hasFloat(dissolve::kPower));

    // Brings the total to 21 frames, or about 1.31 s, so the countdown of 1 s has passed before
    // the next release.
    s.world.frames(12);  // the countdown is over
    s.release();
    // 120 frames are more than the 92 steps needed, so the effect has already stopped when the
    // offset is read.
    s.world.frames(120);
    EXPECT_NEAR(s.level(), levelAfter(92), 1e-5f);
    const Vec2 firstOffset = s.body->material().getTextureOffset(dissolve::kTexture);
    s.release();
    s.world.frames(5);
    // The level steps first and is compared with the stop value afterwards, so a restart at 0.1996
    // still moves to 0.1947 before it stops. A reset would give levelAfter(5), about 0.6255.
    EXPECT_NEAR(s.level(), levelAfter(93), 1e-5f) << "the slice is never reset: one step more, then it stops";
    EXPECT_NE(s.body->material().getTextureOffset(dissolve::kTexture), firstOffset) << "a new random offset";
}

TEST_F(DissolveTest, AClickBurnsOnlyWhileThePointerIsOverTheCollisionShape) {
    struct Case {
        const char* reason;
        Vec2 pointer;
        bool burns;
    };
    const Case cases[] = {
        {"released over the object", Vec2(640.0f, 360.0f), true},
        {"released beside it", Vec2(40.0f, 40.0f), false},
    };
    for (const Case& c : cases) {
        DissolveScene s;
        // The camera is what relates a pointer position to the box, which is placed on its view at
        // the middle pointer position of the first case.
        testing::addCamera(s.world);
        s.target->transform().localPosition = Vec3(0.0f, 0.0f, 6.0f);
        s.target->addComponent<BoxCollider>();
        s.target->addComponent<DissolveOnClick>();
        s.world.input.setPointer(c.pointer, false);
        s.world.frames(2);
        s.world.input.setPointer(c.pointer, true);
        s.world.frames(1);
        s.world.input.setPointer(c.pointer, false);
        // The first of these frames sees the release and already burns, so three frames make three
        // steps.
        s.world.frames(3);
        EXPECT_EQ(s.body->material().shader == "Dissolve", c.burns) << c.reason;
        if (c.burns) {
            EXPECT_NEAR(s.level(), levelAfter(3), 1e-5f) << c.reason;
        }
    }
}

/// A trigger volume with DissolveOnContact at the origin and a box that moves into it.
struct ContactScene {
    ContactScene() {
        trigger = world.object("Burner");
        trigger->addComponent<BoxCollider>()->isTrigger = true;
        own = trigger->addComponent<MeshRenderer>();
        contact = trigger->addComponent<DissolveOnContact>();
        visitor = testing::addBox(world, Vec3(20.0f, 0.0f, 0.0f), Vec3(1.0f), "Visitor");
        visitor->setTag("Crate");
        visitorLook = visitor->addComponent<MeshRenderer>();
    }
    // The visitor spends two frames well outside, so the move to the origin is a real entry and
    // not an overlap from the start. The single frame after the move reports the contact and takes
    // the first burning step, which callers have to count.
    void enter() {
        world.frames(2);
        visitor->transform().localPosition = Vec3(0.0f);
        world.frames(1);
    }
    testing::KitWorld world;
    GameObject* trigger = nullptr;
    MeshRenderer* own = nullptr;
    DissolveOnContact* contact = nullptr;
    GameObject* visitor = nullptr;
    MeshRenderer* visitorLook = nullptr;
};

TEST_F(DissolveTest, ContactBurnsTheEnteringObjectWhenItsTagIsTheOneAsked) {
    struct Case {
        const char* reason;
        bool checkForTag;
        const char* objectTag;
        bool burns;
    };
    const Case cases[] = {
        {"no tag asked: anything entering burns", false, "", true},
        {"the asked tag", true, "Crate", true},
        {"another tag starts nothing", true, "Barrel", false},
    };
    for (const Case& c : cases) {
        ContactScene s;
        // The tag settings are in place before any frame runs, and the visitor is always tagged
        // "Crate", so only the settings decide the outcome.
        s.contact->checkForTag = c.checkForTag;
        s.contact->objectTag = c.objectTag;
        s.enter();
        EXPECT_EQ(s.visitorLook->material().shader == "Dissolve", c.burns) << c.reason;
        EXPECT_EQ(s.own->material().shader, "") << c.reason << ": its own look never burns";
        // With a tag asked, a counted entry hides the trigger's look, untags the visitor and
        // switches the trigger's shape off.
        const bool tagged = c.checkForTag && c.burns;
        // The first case burns without a tag being asked, so tagged is false there: the trigger
        // keeps its look and its shape, and the visitor keeps its tag.
        EXPECT_EQ(s.own->enabled(), !tagged) << c.reason;
        EXPECT_EQ(s.visitor->tag(), tagged ? "Untagged" : "Crate") << c.reason;
        EXPECT_EQ(s.trigger->getComponent<BoxCollider>()->enabled(), !tagged) << c.reason;
    }
}

TEST_F(DissolveTest, ContactRemovesItsOwnObjectAboutNinePointSixSecondsAfterTheContact) {
    ContactScene s;
    s.enter();  // the first step ran in the frame of the contact
    // With the step taken in enter() this makes 153 steps, one short of the stop.
    s.world.frames(152);
    EXPECT_NE(s.world.runtime.find("/Burner"), nullptr) << "level -0.099 after 153 steps";
    EXPECT_TRUE(s.visitor->getComponent<BoxCollider>()->enabled());
    s.world.frames(1);
    // The trigger is looked up by path, since the scene's own pointer to it is no longer usable
    // once the object has been removed.
    EXPECT_EQ(s.world.runtime.find("/Burner"), nullptr) << "below -0.1 after 154 steps: 9.625 s";
    EXPECT_FALSE(s.visitor->getComponent<BoxCollider>()->enabled());
    s.world.frames(10);
    // Ten frames after the removal the level is still that of step 154, about -0.104, so nothing
    // goes on burning the visitor.
    EXPECT_NEAR(s.visitorLook->material().getFloat(dissolve::kPower), levelAfter(154), 1e-5f)
        << "the visitor keeps its burnt look";
}

TEST_F(DissolveTest, ARandomPatternGivesEachCopyItsOwnOffsetWhenMade) {
    testing::KitWorld world;
    GameObject* first = world.object("First");
    auto* a = first->addComponent<MeshRenderer>();
    first->addComponent<DissolveRandomPattern>();
    GameObject* second = world.object("Second");
    auto* b = second->addComponent<MeshRenderer>();
    second->addComponent<DissolveRandomPattern>();
    // No frame has run yet, so the offsets must have been set while the components were being
    // added.
    const Vec2 oa = a->material().getTextureOffset(dissolve::kTexture);
    const Vec2 ob = b->material().getTextureOffset(dissolve::kTexture);
    for (const Vec2 o : {oa, ob}) EXPECT_TRUE(o.x >= 1.0f && o.x <= 10.0f && o.y >= 1.0f && o.y <= 10.0f);
    // Each copy draws for its own material, so setting the second must leave the first as it was.
    EXPECT_NE(oa, ob);
}

}  // namespace
}  // namespace qf

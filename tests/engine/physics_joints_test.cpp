// Joints and bodies in a hierarchy: hinge and cone-twist limits, a jointed chain of bodies
// nested in one another (as a ragdoll's bones are), fields switched at run time, and one
// impulse on a whole hierarchy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics_world.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

class PhysicsJointsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;  // one fixed step a frame

    void SetUp() override { registerPlatformTypes(TypeRegistry::global()); }

    // Makes an object with a box and a body. The position is in world space, so a nested body
    // lands at the same place whatever its parent's transform; size holds full edge lengths, and
    // the parent may be null for a top-level object.
    Rigidbody* body(const std::string& name, Vec3 at, Vec3 size, GameObject* parent = nullptr) {
        GameObject* o = world.runtime.createObject(name, parent);
        o->setWorldPosition(at);
        o->addComponent<BoxCollider>()->size = size;
        return o->addComponent<Rigidbody>();
    }
    // The cast is unchecked, so it holds only while the runtime's physics is a PhysicsWorld.
    std::size_t activeJoints() { return static_cast<PhysicsWorld&>(world.runtime.physics()).activeJoints(); }

    testing::TestWorld world{kFrame};
};

/// Degrees the point `at` has dropped below the horizontal through `pivot`.
float droop(Vec3 pivot, Vec3 at) {
    // Positive y is up, so the drop is -d.y over the horizontal distance: an offset of (1, -1, 0)
    // gives atan2(1, 1), 45 degrees. Straight down is 90 and the largest value possible, since a
    // point swung past the vertical reads less than 90 again.
    const Vec3 d = at - pivot;
    return glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

TEST_F(PhysicsJointsTest, AJointHoldsItsBodyAtThePivotWithinItsLimits) {
    enum class Kind { Hinge, Cone };
    struct Case {
        Kind kind;
        bool limited;
        float limit;  // degrees
        bool toKinematicBody;
        float minDroop, maxDroop;
        const char* reason;
    };
    const Case cases[] = {
        {Kind::Hinge, false, 0, false, 80, 95, "a free hinge lets the bar hang straight down"},
        {Kind::Hinge, true, 30, false, 20, 34, "a limited hinge stops at its limit"},
        {Kind::Cone, true, 20, false, 12, 24, "the cone's swing stops at its limit"},
        {Kind::Cone, true, 20, true, 12, 24, "the same jointed to a kinematic body"},
        {Kind::Cone, true, 80, false, 60, 85, "a wide cone lets it swing further"},
    };
    std::vector<Rigidbody*> bars;
    std::vector<Vec3> pivots;
    float z = 0.0f;
    for (const Case& c : cases) {
        // Bars lie along X and are 0.2 m thick, so 5 m along Z keeps the cases from touching while
        // they all swing in one world.
        z += 5.0f;
        const Vec3 pivot(0, 5, z);
        pivots.push_back(pivot);
        // The bar is 2 m long with its centre 1 m to the right of the pivot, so its left end,
        // local (-1, 0, 0), starts exactly there. That is the anchor set below and the end checked
        // in every frame.
        Rigidbody* bar = body(c.reason, pivot + Vec3(1, 0, 0), {2, 0.2f, 0.2f});
        Joint* joint = nullptr;
        if (c.kind == Kind::Hinge) {
            auto* hinge = bar->gameObject().addComponent<HingeJoint>();
            hinge->useLimits = c.limited;
            // The same limit on both sides lets the bar fall up to it whichever turning sense
            // counts as positive.
            hinge->lowerLimit = -c.limit;
            hinge->upperLimit = c.limit;
            joint = hinge;
        } else {
            auto* cone = bar->gameObject().addComponent<ConeTwistJoint>();
            cone->swingLimit1 = cone->swingLimit2 = c.limit;
            joint = cone;
        }
        joint->anchor = Vec3(-1, 0, 0);
        // The hinge turns about Z, across the bar, so gravity swings it in the XY plane. The
        // cone's axis runs along the bar, so that its droop is swing away from the axis and not
        // twist about it.
        joint->axis = c.kind == Kind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        if (c.toKinematicBody) {
            // The post is a 0.2 m cube centred 0.3 m left of the pivot, so its near face is 0.2 m
            // away from the bar's end and contact between them does not disturb the swing at the
            // start.
            Rigidbody* post = body("Post", pivot - Vec3(0.3f, 0, 0), Vec3(0.2f));
            post->isKinematic = true;
            joint->connectedBody = post;
        }
        bars.push_back(bar);
    }
    // The bars swing: each one's deepest droop over two seconds is what its limit allows.
    std::vector<float> deepest(bars.size(), 0.0f);
    for (int frame = 0; frame < 100; ++frame) {
        world.frames(1);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const GameObject& o = bars[i]->gameObject();
            const Vec3 end = o.worldPosition() + o.worldRotation() * Vec3(-1, 0, 0);
            ASSERT_LT(glm::length(end - pivots[i]), 0.05f) << cases[i].reason << ": the bar's end stays at the pivot";
            // The maximum is kept over all frames because a bar may bounce back from its limit or
            // swing past the vertical; its droop in the last frame alone would say little about
            // the limit.
            deepest[i] = std::max(deepest[i], droop(pivots[i], o.worldPosition()));
        }
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_GE(deepest[i], cases[i].minDroop) << cases[i].reason;
        EXPECT_LE(deepest[i], cases[i].maxDroop) << cases[i].reason;
    }
    EXPECT_EQ(activeJoints(), std::size(cases));
}

TEST_F(PhysicsJointsTest, BodiesNestedInOneAnotherFallTogetherAndStayJointed) {
    // A two-bone limb whose lower bone is the upper bone's child object, as in a ragdoll.
    GameObject* ground = world.runtime.createObject("Ground");
    ground->addComponent<BoxCollider>()->size = {20, 1, 20};
    Rigidbody* upper = body("Upper", {0, 4, 0}, {0.3f, 1.0f, 0.3f});
    // The gap between the bones is 0.1 m: the upper one ends at y = 3.5 and the lower one starts
    // at 3.4. The knee is midway, at 4 - 0.55 = 2.9 + 0.55 = 3.45, so both anchors agree before
    // the first step.
    Rigidbody* lower = body("Lower", {0, 2.9f, 0}, {0.3f, 1.0f, 0.3f}, &upper->gameObject());
    auto* knee = lower->gameObject().addComponent<HingeJoint>();
    knee->connectedBody = upper;
    knee->anchor = Vec3(0, 0.55f, 0);
    knee->useLimits = true;
    knee->lowerLimit = 0;
    knee->upperLimit = 90;
    upper->addImpulse({0.5f, 0, 0});  // topple it
    for (int second = 0; second < 4; ++second) {
        world.frames(50);
        // The knee's place is worked out from each bone's own world pose. If the parent's motion
        // were added to the child's on top of the child's own simulated motion, the two points
        // would drift apart.
        const Vec3 fromLower = lower->gameObject().worldPosition() + lower->gameObject().worldRotation() * knee->anchor;
        const Vec3 fromUpper = upper->gameObject().worldPosition() + upper->gameObject().worldRotation() * Vec3(0, -0.55f, 0);
        EXPECT_LT(glm::length(fromLower - fromUpper), 0.08f) << "after " << second + 1 << " s: the knee holds";
    }
    // The ground's top is at 0.5 and a bone is 0.3 m thick, so a lying bone's centre is near 0.65.
    // Were the limb still standing straight, the upper centre would be near 2.1.
    EXPECT_LT(upper->gameObject().worldPosition().y, 1.2f) << "the limb lies on the ground";
    EXPECT_GT(lower->gameObject().worldPosition().y, 0.5f) << "and not in it";
    EXPECT_EQ(lower->gameObject().parent(), &upper->gameObject()) << "the hierarchy is kept";
}

TEST_F(PhysicsJointsTest, FieldsSwitchedAtRunTimeTakeEffectAtTheNextStep) {
    GameObject* ground = world.runtime.createObject("Ground");
    ground->addComponent<BoxCollider>()->size = {40, 1, 40};
    struct Case {
        bool kinematic, gravity, trigger;  // before the switch
        bool switchKinematic, switchGravity, switchTrigger;
        float restY;
        const char* reason;
    };
    // A resting centre is at 1.0: the ground's top at 0.5 plus half of the 1 m box. The -100 is no
    // measured height; its negative sign picks the check for having fallen through.
    const Case cases[] = {
        {true, true, false, true, false, false, 1.0f, "a kinematic body made simulated falls to the ground"},
        {false, false, false, false, true, false, 1.0f, "gravity switched on for one body pulls it down"},
        {false, true, true, false, false, true, 1.0f, "a trigger made solid lands on the ground"},
        {false, true, true, false, false, false, -100.0f, "a trigger stays one: it falls through"},
    };
    std::vector<std::pair<Rigidbody*, BoxCollider*>> made;
    float x = -15.0f;
    for (const Case& c : cases) {
        x += 6.0f;
        Rigidbody* b = body(c.reason, {x, 3, 0}, Vec3(1.0f));
        b->isKinematic = c.kinematic;
        b->useGravity = c.gravity;
        auto* shape = b->gameObject().getComponent<BoxCollider>();
        shape->isTrigger = c.trigger;
        made.emplace_back(b, shape);
    }
    world.frames(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.switchKinematic) made[i].first->isKinematic = !c.kinematic;
        if (c.switchGravity) made[i].first->useGravity = !c.gravity;
        if (c.switchTrigger) made[i].second->isTrigger = !c.trigger;
        // The fourth row is left out, since it is meant to keep falling. The third has been
        // falling too, but five frames are 0.1 s, about 0.05 m from y = 3, so it is still above
        // 2.5 when it turns solid.
        if (!c.trigger || c.switchTrigger) {
            EXPECT_GT(made[i].first->gameObject().worldPosition().y, 2.5f) << c.reason << ": not yet fallen";
        }
    }
    world.frames(200);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float y = made[i].first->gameObject().worldPosition().y;
        if (cases[i].restY < 0.0f) {
            EXPECT_LT(y, -10.0f) << cases[i].reason;
        } else {
            EXPECT_NEAR(y, cases[i].restY, 0.05f) << cases[i].reason;
        }
    }
}

TEST_F(PhysicsJointsTest, AnImpulseOnAHierarchyReachesEveryShownSimulatedBody) {
    GameObject* root = world.runtime.createObject("Root");
    struct Case {
        const char* name;
        bool kinematic, hidden;
        float speed;  // m/s along +X after an impulse of 2 N s on 1 kg
        const char* reason;
    };
    const Case cases[] = {
        {"Top", false, false, 2, "a body under the root"},
        {"Child", false, false, 2, "a body under that one"},
        {"Held", true, false, 0, "a kinematic body ignores it"},
        {"Hidden", false, true, 0, "a hidden body is not in the world"},
    };
    std::vector<Rigidbody*> bodies;
    float x = 0.0f;
    for (const Case& c : cases) {
        // The first body hangs under the root and the later ones under the first, so the impulse
        // has to reach two levels down. Held and Hidden are siblings of Child, so their states do
        // not affect it.
        GameObject* parent = bodies.empty() ? nullptr : &bodies.front()->gameObject();
        Rigidbody* b = body(c.name, {x += 3.0f, 5, 0}, Vec3(0.5f), parent == nullptr ? root : parent);
        b->useGravity = false;
        b->isKinematic = c.kinematic;
        if (c.hidden) b->gameObject().hide();
        bodies.push_back(b);
    }
    // One frame lets the fields and the hidden state reach the simulation before the push. The
    // velocities are then read with no frame in between, so the impulse has to show in them at
    // once.
    world.frames(1);
    addImpulseInChildren(*root, {2, 0, 0});
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->velocity.x, cases[i].speed, 1e-4f) << cases[i].reason;
    }
}

}  // namespace
}  // namespace qf

// Physics on Bullet behind the engine API: ray casts (nearest, layers, length, triggers),
// bodies (gravity, rest, impulses, frozen axes, kinematic pushes) and trigger events (order,
// once per overlap, the frame a moved trigger overlaps, sides that die or hide).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Exercises the physics of a running test world through game objects rather than through Bullet
// itself. The fixture builds named objects with colliders and bodies, runs fixed-length frames,
// and compares ray hits, positions and velocities with figures worked out by hand from the shapes'
// sizes. Small helper components feed the trigger tests: one moves its object each frame, one
// throws, and the recording ones note what they hear. Log components write to one shared list in
// the fixture, so a test can check the order of calls across objects as well as their content.
// Many tests run a table of cases in one world, placing each case apart or undoing it so that it
// cannot disturb the next.
constexpr float kInf = std::numeric_limits<float>::infinity();

/// Writes "<frame> <its object> enter|exit <other object>" for each trigger call it hears.
class TriggerLog : public Component {
public:
    // Null until the fixture's record() points it at the shared list; calls heard before that are
    // dropped by write().
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& other) override { write("enter", other); }
    void onTriggerExit(Collider& other) override { write("exit", other); }
    static void reflect(TypeBuilder<TriggerLog>&) {}

private:
    // The frame number comes from the world's own clock at the moment of the call, so an entry
    // such as "7 Trigger enter First" fixes both when the call came and which side heard it. The
    // first frame a fresh world runs is numbered 1.
    void write(const char* what, const Collider& other) {
        if (log == nullptr) return;
        log->push_back(std::to_string(world().time().frameCount) + " " + gameObject().name() + " " + what + " " +
                       other.gameObject().name());
    }
};

/// Throws from every trigger call: the guard must keep the other components hearing them.
class TriggerThrower : public Component {
public:
    // The text of this exception is part of what
    // AThrowingTriggerHandlerIsLoggedAndTheOthersStillHear looks for in the log, so the two must
    // change together.
    void onTriggerEnter(Collider&) override { throw std::runtime_error("bad trigger"); }
    static void reflect(TypeBuilder<TriggerThrower>&) {}
};

/// Moves its object by `step` each frame in update, whatever the time scale.
class FrameMover : public Component {
public:
    // Metres per frame in the parent's space, not per second: at 0.02 s a frame, a step of 0.04 is
    // 2 m/s.
    Vec3 step{0.0f};
    // No delta time enters here, so the object still moves while the time scale is 0. The paused
    // case of the trigger tests depends on that.
    void update() override { gameObject().transform().localPosition += step; }
    static void reflect(TypeBuilder<FrameMover>&) {}
};

// Googletest makes a new fixture for each test, so each one starts with an empty world and an
// empty event list. The type registry is global and outlives them.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;  // one fixed step a frame at time scale 1

    // The world member has already been constructed when this runs; the types are registered here,
    // before a test adds its first component. The names given are also the ones log messages use,
    // as the throwing handler's test shows.
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        TypeRegistry::global().add<TriggerLog>("PhysicsTestTriggerLog");
        TypeRegistry::global().add<TriggerThrower>("PhysicsTestTriggerThrower");
        TypeRegistry::global().add<FrameMover>("PhysicsTestFrameMover");
    }
    // The position is local to the parent, so a child at {1, 0, 0} under a parent scaled by 2
    // stands 2 m from it.
    GameObject* object(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = world.runtime.createObject(name, parent);
        o->transform().localPosition = at;
        return o;
    }
    // The size is set after the component has been added, and several tests go on to set the
    // centre or the trigger flag on the returned collider. They rely on physics reading these
    // fields later than addComponent, before the first ray or step.
    BoxCollider* box(const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f), GameObject* parent = nullptr) {
        auto* c = object(name, at, parent)->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    SphereCollider* sphere(const std::string& name, Vec3 at, float radius = 0.5f) {
        auto* c = object(name, at)->addComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    // Each recorder shares the one list, so entries from the two sides of an overlap land in the
    // order the calls were made.
    TriggerLog* record(GameObject& o) {
        auto* r = o.addComponent<TriggerLog>();
        r->log = &events;
        return r;
    }
    // The defaults give an unbounded ray over the default layers, which leave out Ignore Raycast.
    std::optional<RaycastHit> ray(Vec3 from, Vec3 direction, float maxDistance = kInf,
                                  int mask = kDefaultRaycastLayers) {
        return world.runtime.physics().raycast(from, direction, maxDistance, mask);
    }
    // Gives "" both for no hit and for a hit whose object reference is empty, so tests can compare
    // a miss and a hit as plain strings.
    std::string hitName(Vec3 from, Vec3 direction, float maxDistance = kInf, int mask = kDefaultRaycastLayers) {
        auto hit = ray(from, direction, maxDistance, mask);
        return hit && hit->object ? hit->object->name() : "";
    }

    std::vector<std::string> events;  // before the world: components write here until it goes
    testing::TestWorld world{kFrame};
};

// --- ray casts ---

TEST_F(PhysicsTest, ARayReportsTheNearestShapeWithItsPointNormalAndDistance) {
    // No frame runs between building these objects and casting at them, so the test also requires
    // that new colliders can be hit at once, with the fields and transforms set after they were
    // added.
    box("Near", {0, 0, 5});
    box("Far", {0, 0, 10}, Vec3(2.0f));
    sphere("Ball", {10, 0, 0}, 1.0f);
    auto* pill = object("Pill", {-10, 0, 0})->addComponent<CapsuleCollider>();
    pill->radius = 0.5f;
    pill->height = 4.0f;
    GameObject* turned = object("Turned", {0, 0, -10});
    // The unit box becomes 4 m long in X, and the quarter turn about Y lays that length along Z.
    // Centred at z = -10 it spans -12 to -8, so a ray from z = -20 meets it after 8 m. Applying
    // the scale after the turn would leave the face at -10.5 and give 9.5.
    turned->transform().localScale = Vec3(4.0f, 1.0f, 1.0f);
    turned->transform().localRotation = eulerDegrees({0, 90, 0});
    turned->addComponent<BoxCollider>();
    box("Offset", {20, 0, 0})->center = Vec3(0, 0, 2);
    GameObject* parent = object("Parent", {0, 10, 0});
    parent->transform().localScale = Vec3(2.0f);
    // The parent's position and scale put the sphere's centre at (2, 10, 0) and double its radius
    // to 1 m, so its top is at y = 11 and a ray from y = 20 travels 9 m.
    object("Kid", {1, 0, 0}, parent)->addComponent<SphereCollider>();

    struct Case {
        Vec3 from, direction;
        const char* object;
        float distance;
        Vec3 normal;
        const char* reason;
    };
    // The distances follow from the shapes. The pill is 4 m high including its caps, so its top is
    // at y = 2 and a ray from y = 10 goes 8 m. The offset box has its centre moved to z = 2 and
    // its near face at 1.5, which is 6.5 m from z = -5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Near", 4.5f, {0, 0, -1}, "the nearer of two boxes in line"},
        {{0, 0, 20}, {0, 0, -1}, "Far", 9.0f, {0, 0, 1}, "from the other end the far box is the nearer"},
        {{3, 0, 5}, {-1, 0, 0}, "Near", 2.5f, {1, 0, 0}, "a side face"},
        {{10, 5, 0}, {0, -1, 0}, "Ball", 4.0f, {0, 1, 0}, "a sphere from above"},
        {{-10, 10, 0}, {0, -1, 0}, "Pill", 8.0f, {0, 1, 0}, "a capsule's top cap: its height runs along local Y"},
        {{-10, 0, -5}, {0, 0, 1}, "Pill", 4.5f, {0, 0, -1}, "a capsule's side"},
        {{0, 0, -20}, {0, 0, 1}, "Turned", 8.0f, {0, 0, -1}, "scaled 4 m along X, turned so X lies along -Z"},
        {{20, 0, -5}, {0, 0, 1}, "Offset", 6.5f, {0, 0, -1}, "the collider's centre offset"},
        {{2, 20, 0}, {0, -1, 0}, "Kid", 9.0f, {0, 1, 0}, "a child takes its parent's position and scale"},
    };
    for (const Case& c : cases) {
        auto hit = ray(c.from, c.direction);
        ASSERT_TRUE(hit && hit->object) << c.reason;
        EXPECT_EQ(hit->object->name(), c.object) << c.reason;
        ASSERT_TRUE(hit->collider) << c.reason;
        // The hit must name a matching pair: the object reported is the one that holds the
        // collider reported.
        EXPECT_EQ(&hit->collider->gameObject(), hit->object.get()) << c.reason;
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.reason;
        EXPECT_NEAR(glm::length(hit->point - (c.from + c.direction * c.distance)), 0.0f, 2e-3f) << c.reason;
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 2e-3f) << c.reason;
    }
}

// The three boxes stand in line, so the name that comes back tells which layers the mask let
// through: each box taken out of the mask uncovers the one behind it.
TEST_F(PhysicsTest, TheLayerMaskChoosesWhatARayCanHit) {
    box("Ignored", {0, 0, 3})->gameObject().setLayer(layers::kIgnoreRaycast);
    box("Enemy", {0, 0, 4})->gameObject().setLayer(layers::kEnemy);
    GameObject& plain = box("Plain", {0, 0, 5})->gameObject();
    struct Case {
        int mask;
        const char* hit;
        const char* reason;
    };
    // A mask has one bit per layer, so 1 << layer picks a single layer and & ~(1 << layer) takes
    // one out.
    const Case cases[] = {
        {kDefaultRaycastLayers, "Enemy", "Ignore Raycast is left out by default"},
        {kAllLayers, "Ignored", "every layer"},
        {kDefaultRaycastLayers & ~(1 << layers::kEnemy), "Plain", "the enemy layer left out too"},
        {1 << layers::kIgnoreRaycast, "Ignored", "that layer alone"},
        {0, "", "no layer at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, kInf, c.mask), c.hit) << c.reason;

    // No frame runs between the change and the ray, so the new layer must reach the ray test
    // without waiting for a step.
    plain.setLayer(7);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}, kInf, 1 << 7), "Plain") << "a layer set after joining counts at once";
}

TEST_F(PhysicsTest, ARayEndsAtItsLength) {
    box("Box", {0, 0, 5});
    struct Case {
        float maxDistance;
        bool hits;
        const char* reason;
    };
    // The unit box at z = 5 has its near face at 4.5, and the first two lengths lie 0.1 m to
    // either side of it. Zero, negative and not-a-number lengths must give no hit rather than
    // count as unbounded.
    const Case cases[] = {
        {4.4f, false, "short of the face at 4.5 m"},
        {4.6f, true, "past the face"},
        {kInf, true, "unbounded"},
        {0.0f, false, "no length"},
        {-1.0f, false, "a negative length"},
        {std::numeric_limits<float>::quiet_NaN(), false, "not a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(ray({0, 0, 0}, {0, 0, 1}, c.maxDistance).has_value(), c.hits) << c.reason;
    EXPECT_FALSE(ray({0, 0, 0}, {0, 0, 0})) << "no direction";
    box("Behind", {0, 0, 8});
    // The second box's face is at 7.5 m, beyond the 6 m given, so the list must hold the first box
    // alone.
    EXPECT_EQ(world.runtime.physics().raycastAll({0, 0, 0}, {0, 0, 1}, 6.0f).size(), 1u)
        << "every hit within the length";
}

TEST_F(PhysicsTest, RaysPassThroughTriggersAndListHitsNearestFirst) {
    // The zone spans z = 1 to 3, in front of both solid boxes, so a ray that counted triggers
    // would report it first.
    box("Zone", {0, 0, 2}, Vec3(2.0f))->isTrigger = true;
    box("Far", {0, 0, 8});
    // The far box is created before the near one, so a list kept in creation order would fail the
    // check below.
    box("Near", {0, 0, 5});
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "Near");
    const auto all = world.runtime.physics().raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u) << "the trigger is not among them";
    EXPECT_EQ(all[0].object->name(), "Near");
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-3f);
    EXPECT_EQ(all[1].object->name(), "Far");
    EXPECT_NEAR(all[1].distance, 7.5f, 1e-3f);
}

// Covers two kinds of change: enabling and showing take effect in the next ray even without a
// frame, while moved transforms and edited fields are asked about after one frame. Each case is
// undone and checked again, so the next one starts from a box that can be hit.
TEST_F(PhysicsTest, RayCastsFollowACollidersStateAtOnceAndItsTransformAndFieldsByTheNextStage) {
    GameObject* holder = object("Holder", {0, 0, 0});
    BoxCollider* c = box("Box", {0, 0, 5}, Vec3(1.0f), holder);
    struct Case {
        const char* reason;
        bool atOnce;  // else seen from the next fixed step or frame
        std::function<void()> leave, back;
    };
    // The leave and back functions are a pair: back must restore exactly what leave changed, since
    // all the cases share the same box and parent.
    const Case cases[] = {
        {"collider disabled", true, [&] { c->setEnabled(false); }, [&] { c->setEnabled(true); }},
        {"object hidden", true, [&] { c->gameObject().hide(); }, [&] { c->gameObject().show(); }},
        {"parent hidden", true, [&] { holder->hide(); }, [&] { holder->show(); }},
        {"moved by its transform", false, [&] { c->gameObject().transform().localPosition.x = 3.0f; },
         [&] { c->gameObject().transform().localPosition.x = 0.0f; }},
        {"parent moved", false, [&] { holder->transform().localPosition.y = 3.0f; },
         [&] { holder->transform().localPosition.y = 0.0f; }},
        {"made a trigger", false, [&] { c->isTrigger = true; }, [&] { c->isTrigger = false; }},
        {"made smaller", false, [&] { c->size = Vec3(0.1f); }, [&] { c->size = Vec3(1.0f); }},
    };
    // The full box reaches 0.5 m from its centre on X and Y, so a ray at 0.4 hits it. Shrunk to
    // 0.1 m it reaches 0.05, and the same ray passes it by; a ray through the centre would miss
    // that change.
    const Vec3 from(0.4f, 0.4f, 0.0f);  // inside the box's outline only while it is whole and in place
    for (const Case& k : cases) {
        // Stops the test if an earlier case was not undone, since a miss after leave() would then
        // prove nothing.
        ASSERT_EQ(hitName(from, {0, 0, 1}), "Box") << k.reason;
        k.leave();
        if (!k.atOnce) world.frames(1);
        EXPECT_EQ(hitName(from, {0, 0, 1}), "") << k.reason;
        k.back();
        if (!k.atOnce) world.frames(1);
        EXPECT_EQ(hitName(from, {0, 0, 1}), "Box") << k.reason << ", undone";
    }
    world.runtime.destroy(c->gameObject());
    // The destroyed object is looked for after a frame has run, not at once as for a hidden one.
    world.frames(1);
    EXPECT_EQ(hitName(from, {0, 0, 1}), "") << "destroyed";
}

// The box and the sphere belong to one body on one object, so the object alone cannot tell them
// apart. The ray runs at y = 3, well over the box's top at 0.5, and meets the sphere at 5 - 0.5 =
// 4.5 m; the hit must name the sphere and not the body's first collider.
TEST_F(PhysicsTest, ARayNamesTheColliderOfABodyThatItHits) {
    GameObject* body = object("Body", {0, 0, 5});
    body->addComponent<Rigidbody>()->isKinematic = true;
    body->addComponent<BoxCollider>();
    auto* head = body->addComponent<SphereCollider>();
    head->center = Vec3(0, 3, 0);
    auto hit = ray({0, 3, 0}, {0, 0, 1});
    ASSERT_TRUE(hit && hit->collider);
    EXPECT_EQ(hit->collider.get(), head);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// A ray that looks past an object gives what the first hit of raycastAll off that object and
// its children would be: past a whole body, past one collider of a body held by a child, past
// the shape a ray starts inside.
TEST_F(PhysicsTest, ARayLooksPastAnObjectAndItsChildrenAsTheListOfAllHitsWould) {
    GameObject* body = object("Body", {0, 0, 4});
    body->addComponent<Rigidbody>()->isKinematic = true;
    body->addComponent<BoxCollider>()->size = Vec3(1.0f, 1.0f, 0.4f);
    // In world space the plate is at z = 2 with its face at 1.9, ahead of the body's own box at
    // 3.8. It has no Rigidbody of its own and so is part of the parent's body, yet ignoring the
    // plate must leave the rest of that body in the ray's way.
    BoxCollider* plate = box("Plate", {0, 0, -2}, Vec3(1.0f, 1.0f, 0.2f), body);  // part of the body, nearer
    box("Wall", {0, 0, 9}, Vec3(4.0f, 4.0f, 1.0f));
    // The ray starts at the centre of this sphere, which must not count as a hit whether or not
    // the caster is ignored.
    GameObject* caster = object("Caster", {0, 0, 0});
    caster->addComponent<SphereCollider>()->radius = 0.5f;
    struct Case {
        const char* why;
        const GameObject* ignore;
        const char* first;  // "" for no hit
    };
    const Case cases[] = {
        {"nothing ignored: the plate of the body first", nullptr, "Plate"},
        {"the caster the ray starts in: the same", caster, "Plate"},
        {"the plate's own object: the body behind it", &plate->gameObject(), "Body"},
        {"the whole body: the wall", body, "Wall"},
    };
    // Each case is answered twice: by filtering the full list of hits here, and by raycastPast.
    // Both must give the name in the table, so a mistake in the expected name cannot hide a
    // difference between the two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Physics& physics = world.runtime.physics();
        std::string expected;
        for (const RaycastHit& hit : physics.raycastAll({0, 0, 0}, {0, 0, 1}, 20.0f)) {
            const GameObject* o = hit.object.get();
            bool ignored = false;
            // Climbs from the object hit through its parents, so a hit on a child counts as
            // ignored when the ignored object is above it. With nothing to ignore, the loop does
            // not run.
            for (; c.ignore != nullptr && o != nullptr; o = o->parent()) ignored = ignored || o == c.ignore;
            if (!ignored) {
                expected = hit.object->name();
                break;
            }
        }
        EXPECT_EQ(expected, c.first);
        // The length and the layers match those of the list above; other values would compare two
        // different questions.
        const auto past = physics.raycastPast({0, 0, 0}, {0, 0, 1}, 20.0f, kDefaultRaycastLayers, c.ignore);
        EXPECT_EQ(past && past->object ? past->object->name() : "", c.first);
    }
}

TEST_F(PhysicsTest, ACameraRayLooksThroughTheViewAlongItsAxes) {
    GameObject* eye = object("Eye", {0, 0, 0});
    auto* camera = eye->addComponent<Camera>();
    box("Ahead", {0, 0, 5});
    // Viewport points run from 0 to 1 across the view, so 0.5 on both axes is its middle.
    const Ray centre = camera->viewportPointToRay(Vec2(0.5f));
    EXPECT_NEAR(glm::length(centre.direction - Vec3(0, 0, 1)), 0.0f, 1e-5f) << "+Z is forward";
    EXPECT_GT(camera->viewportPointToRay(Vec2(1.0f, 0.5f)).direction.x, 0.0f) << "+X is right";
    // The point is half way across a 1280 by 720 screen with y at 720. It must look upwards, so
    // screen y grows from the bottom of the view.
    EXPECT_GT(camera->screenPointToRay(Vec2(640, 720), Vec2(1280, 720)).direction.y, 0.0f) << "+Y is up";
    EXPECT_EQ(hitName(centre.origin, centre.direction), "Ahead");
}

// --- bodies ---

TEST_F(PhysicsTest, BodiesFallUnderGravityAndComeToRestOnStaticColliders) {
    box("Ground", {0, 0, 0}, {20, 1, 20});
    struct Case {
        const char* name;
        float x;
        bool gravity, kinematic;
        float restY;
        const char* reason;
    };
    // The ground's top is at y = 0.5 and the spheres' radius is 0.5, so a body at rest has its
    // centre at 1.0. The two that do not fall stay at their starting height of 5.
    const Case cases[] = {
        {"Falls", -3, true, false, 1.0f, "falls and lies on the ground, radius above its top"},
        {"Floats", 0, false, false, 5.0f, "without gravity it stays"},
        {"Held", 3, true, true, 5.0f, "a kinematic body goes where its transform says"},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        auto* body = sphere(c.name, {c.x, 5, 0})->gameObject().addComponent<Rigidbody>();
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        bodies.push_back(body);
    }
    world.frames(25);  // half a second
    // Half a second at 9.81 m/s² gives 4.905 m/s.
    EXPECT_NEAR(bodies[0]->velocity.y, -9.81f * 0.5f, 0.05f) << "falling at g";
    // The exact fall is 1.226 m. Bullet updates velocity before position in each step, which over
    // 25 steps of 0.02 s comes to about 1.275 m, so the tolerance has to cover that 0.05 m.
    EXPECT_NEAR(bodies[0]->gameObject().worldPosition().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.08f);
    // Three more seconds leave the falling sphere time to land and settle before its rest is
    // checked.
    world.frames(150);
    // The bodies were added in the order of the table, so one index serves both.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->gameObject().worldPosition().y, cases[i].restY, 0.02f) << cases[i].reason;
        EXPECT_NEAR(glm::length(bodies[i]->velocity), 0.0f, 0.02f) << cases[i].reason << ": at rest";
    }
}

TEST_F(PhysicsTest, ImpulsesChangeVelocityExceptAlongFrozenAxes) {
    enum class Push { Impulse, AtPoint, SetVelocity };  // at a point: half a metre right of the centre
    struct Case {
        float mass;
        int constraints;
        bool gravity, kinematic;
        Push push;
        Vec3 amount;  // the impulse, or the velocity set
        Vec3 velocity;
        bool turns;
        const char* reason;
    };
    // The velocity is what the push must give at once and what must still hold ten frames later.
    // In the first case an impulse of 4 on a mass of 2 gives 2 m/s, which carries the box 0.4 m in
    // the 0.2 s that follow.
    const Case cases[] = {
        {2, 0, false, false, Push::Impulse, {4, 0, 0}, {2, 0, 0}, false, "at the centre: velocity += impulse / mass"},
        {1, freeze::kPositionX, false, false, Push::Impulse, {3, 0, 1}, {0, 0, 1}, false, "a frozen axis takes none"},
        {1, freeze::kPositionY, true, false, Push::Impulse, {1, 0, 0}, {1, 0, 0}, false, "frozen height: no gravity"},
        {1, 0, false, false, Push::AtPoint, {0, 0, 1}, {0, 0, 1}, true, "off the centre it also turns"},
        {1, freeze::kRotation, false, false, Push::AtPoint, {0, 0, 1}, {0, 0, 1}, false, "frozen rotation"},
        {1, 0, false, true, Push::Impulse, {5, 0, 0}, {0, 0, 0}, false, "a kinematic body ignores impulses"},
        {1, 0, false, false, Push::SetVelocity, {0, 3, 0}, {0, 3, 0}, false, "a velocity the game sets holds"},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Keeps the boxes 10 m apart; they stay in the world after their case, and the fastest
        // here moves well under a metre.
        x += 10.0f;
        GameObject& o = box(c.reason, {x, 5, 0})->gameObject();
        auto* body = o.addComponent<Rigidbody>();
        body->mass = c.mass;
        body->constraints = c.constraints;
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        // One frame runs with the mass, constraints and flags in place before the push. The
        // frozen-height case has gravity on during it, and must gain no speed from it.
        world.frames(1);
        switch (c.push) {
            case Push::Impulse: body->addImpulse(c.amount); break;
            case Push::AtPoint: body->addImpulseAtPosition(c.amount, o.worldPosition() + Vec3(0.5f, 0, 0)); break;
            case Push::SetVelocity: body->velocity = c.amount; break;
        }
        // Read before another step runs: an impulse must show in the velocity field straight away,
        // not from the next frame.
        EXPECT_NEAR(glm::length(body->velocity - c.velocity), 0.0f, 1e-4f) << c.reason << ": at once";
        const Vec3 start = o.worldPosition();
        world.frames(10);
        EXPECT_NEAR(glm::length(body->velocity - c.velocity), 0.0f, 1e-3f) << c.reason << ": kept";
        const Vec3 end = o.worldPosition();
        EXPECT_NEAR(glm::length(end - (start + c.velocity * 0.2f)), 0.0f, 1e-3f) << c.reason;
        if ((c.constraints & freeze::kPositionX) != 0) {
            // Compared without a tolerance: a frozen axis must not drift even by a rounding error.
            EXPECT_EQ(end.x, start.x) << c.reason << ": exactly";
        }
        if ((c.constraints & freeze::kPositionY) != 0) {
            EXPECT_EQ(end.y, start.y) << c.reason << ": exactly";
        }
        // Two opposite quaternions stand for the same rotation, so the sign of the dot product is
        // dropped. The result is 0 for no turn and 1 - cos(angle / 2) otherwise: half a radian
        // gives about 0.031, far over the threshold.
        const float turned = 1.0f - std::fabs(glm::dot(o.worldRotation(), identityRotation()));
        EXPECT_EQ(turned > 1e-6f, c.turns) << c.reason;
    }
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformPushesWithoutFlinging) {
    box("Ground", {0, 0, 0}, {40, 1, 40});
    auto* ball = sphere("Ball", {0, 1, 0})->gameObject().addComponent<Rigidbody>();
    GameObject& pusher = box("Pusher", {-2, 1, 0})->gameObject();
    pusher.addComponent<Rigidbody>()->isKinematic = true;
    pusher.addComponent<FrameMover>()->step = Vec3(0.04f, 0, 0);  // 2 m/s
    world.frames(100);
    // A hundred frames of 0.04 m take the pusher from -2 to 2, through the place where the ball
    // began.
    const float pusherX = pusher.transform().localPosition.x;
    EXPECT_NEAR(pusherX, 2.0f, 1e-3f) << "the transform alone moves it: nothing pushes back";
    const Vec3 at = ball->gameObject().worldPosition();
    // Touching, the centres are 1 m apart: half the box plus the ball's radius. The bound lets the
    // two sink 5 cm into each other.
    EXPECT_GT(at.x, pusherX + 0.95f) << "pushed ahead, not passed through";
    EXPECT_LT(at.y, 1.2f) << "not thrown into the air";
    EXPECT_LT(glm::length(ball->velocity), 4.0f) << "no faster than a push gives";
}

TEST_F(PhysicsTest, ABodyRemovedFromItsObjectLeavesItsCollidersStatic) {
    box("Ground", {0, 0, 0}, {20, 1, 20});
    GameObject& crate = box("Crate", {0, 10, 0})->gameObject();
    auto* body = crate.addComponent<Rigidbody>();
    world.frames(20);
    // Disabling the component is what takes the body away; the collider stays on the object and
    // must go on without it.
    body->setEnabled(false);
    const float held = crate.worldPosition().y;
    EXPECT_LT(held, 10.0f) << "it fell while it had a body";
    world.frames(20);
    // Compared exactly, because a static collider must leave its object's transform alone. The
    // crate has fallen less than a metre by now, so the ground is not what holds it up.
    EXPECT_EQ(crate.worldPosition().y, held) << "static now";
    auto hit = ray({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit && hit->object);
    EXPECT_EQ(hit->object->name(), "Crate") << "and still in ray casts";
    EXPECT_NEAR(hit->point.y, held + 0.5f, 1e-3f);
    body->setEnabled(true);
    world.frames(20);
    EXPECT_LT(crate.worldPosition().y, held) << "a body again";
}

// --- triggers ---

TEST_F(PhysicsTest, ATriggerReportsEachOverlapOnceToBothSidesInOrder) {
    auto* trigger = sphere("Trigger", {-3, 0, 0});
    trigger->isTrigger = true;
    record(trigger->gameObject());
    trigger->gameObject().addComponent<FrameMover>()->step = Vec3(0.3f, 0, 0);
    record(box("First", {0, 0, 0})->gameObject());
    record(box("Second", {3, 0, 0})->gameObject());
    // After n frames the trigger is at -3 + 0.3n. It is first within 1 m of the box at 0 on frame
    // 7 (-0.9) and first beyond it on frame 14 (1.2); for the box at 3 these are frames 17 (2.1)
    // and 24 (4.2). In each pair the trigger's own object hears first.
    world.frames(30);  // from x = -3 to 6; overlaps while within 1 m of a box's centre
    const std::vector<std::string> expected = {
        "7 Trigger enter First",   "7 First enter Trigger",   "14 Trigger exit First",  "14 First exit Trigger",
        "17 Trigger enter Second", "17 Second enter Trigger", "24 Trigger exit Second", "24 Second exit Trigger",
    };
    EXPECT_EQ(events, expected);
}

// The trigger moves by a fixed step per frame, so the enter must fall on the same frame at each
// time scale. That cannot work if overlaps are looked for in fixed steps alone, since at scale 0
// none runs.
TEST_F(PhysicsTest, ATriggerMovedEachFrameFiresOnTheFrameItOverlapsAtAnyTimeScale) {
    struct Case {
        float timeScale;
        const char* reason;
    };
    const Case cases[] = {
        {0.0f, "paused: no fixed step runs"},
        {0.0001f, "the last bullet's slow motion"},
        {1.0f, "normal time"},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        events.clear();
        z += 10.0f;
        world.runtime.setTimeScale(c.timeScale);
        auto* trigger = sphere("Trigger", {-3, 0, z});
        trigger->isTrigger = true;
        trigger->gameObject().addComponent<FrameMover>()->step = Vec3(0.3f, 0, 0);
        record(trigger->gameObject());
        box("Target", {0, 0, z});
        // Frames go on counting from case to case, so the expected frame is relative: the seventh
        // move takes the trigger to -0.9, within reach of the target.
        const long long first = world.runtime.time().frameCount;
        // Ten frames bring the trigger to the target's centre and no further, so no exit belongs
        // in the expected list.
        world.frames(10);
        const std::vector<std::string> expected = {std::to_string(first + 7) + " Trigger enter Target"};
        EXPECT_EQ(events, expected) << c.reason;
        world.runtime.destroy(trigger->gameObject());
        // Lets the destruction take effect and any calls it brings arrive before the next case
        // clears the list.
        world.frames(1);
    }
}

/// Notes how high an object stood, and how far its carrier falls in a step, when its trigger
/// first heard it enter.
class EnterHeight : public Component {
public:
    const GameObject* watched = nullptr;
    const Rigidbody* carrier = nullptr;
    // Empty until the first enter with both pointers set; a value also tells later calls, and the
    // test's loop, that the measurement is done.
    std::optional<float> height;
    float stepFall = 0.0f;
    void onTriggerEnter(Collider&) override {
        if (height || watched == nullptr || carrier == nullptr) return;
        height = watched->worldPosition().y;
        // Downward velocity is negative, so the sign is turned to give the metres the carrier
        // falls in one fixed step at its present speed.
        stepFall = -carrier->velocity.y * static_cast<float>(world().time().fixedDeltaTime);
    }
    static void reflect(TypeBuilder<EnterHeight>&) {}
};

// Right after a step the trigger check sees an object carried by a falling body where the
// body has carried it, not where it stood before the step. Three steps a frame, from several
// heights: a check a step late would hear it a step deeper in, whichever step it arrives in.
TEST_F(PhysicsTest, AnObjectCarriedByAFallingBodyMeetsATriggerOnTheStepItReachesIt) {
    TypeRegistry::global().add<EnterHeight>("PhysicsTestEnterHeight");
    // The heights are 0.1 m apart, less than the roughly 0.19 m fallen per step near the zone. The
    // object therefore reaches the zone's top at different points within a step and within the
    // three steps of a frame.
    for (const float start : {6.0f, 6.1f, 6.2f, 6.3f, 6.4f, 6.5f}) {
        SCOPED_TRACE(start);
        const float x = 10.0f * start;  // each case apart from the others
        GameObject* faller = object("Faller", {x, start, 0});
        faller->addComponent<SphereCollider>()->radius = 0.5f;
        const Rigidbody* fallerBody = faller->addComponent<Rigidbody>();
        GameObject* carried = object("Carried", {3, 0, 0}, faller);
        // With a kinematic body of its own, the carried box is not one of the faller's colliders;
        // it moves because its parent's transform does. It hangs 3 m to the side, so the faller
        // itself passes the zone without touching it.
        carried->addComponent<Rigidbody>()->isKinematic = true;
        carried->addComponent<BoxCollider>();
        auto* zone = box("Zone", {x + 3, 0, 0}, Vec3(2.0f));
        zone->isTrigger = true;
        auto* heard = zone->gameObject().addComponent<EnterHeight>();
        heard->watched = carried;
        heard->carrier = fallerBody;
        // Each frame spans three fixed steps. The fall to the zone takes about a second, or some
        // 17 frames, so 40 is a bound that ends the loop if no enter comes.
        for (int frame = 0; frame < 40 && !heard->height; ++frame) world.runtime.runFrame(3 * kFrame);
        ASSERT_TRUE(heard->height.has_value());
        // The zone's top is at y = 1 and the carried box's underside is 0.5 below its centre.
        // Heard with its centre at 1.45, it would be 0.05 m deep.
        const float depth = 1.0f - (*heard->height - 0.5f);  // below the zone's top
        // An object that was still clear of the zone one step earlier cannot be deeper than one
        // step's fall, so a greater depth means that the call came late.
        EXPECT_LT(depth, heard->stepFall) << "heard a step after it reached the zone";
        world.runtime.destroy(*faller);
        world.runtime.destroy(zone->gameObject());
        world.frames(1);
    }
}

TEST_F(PhysicsTest, ASideThatGoesMidOverlapIsToleratedAndOnlyLiveShownSidesHearTheExit) {
    struct Case {
        const char* reason;
        std::function<void(Collider& trigger, Collider& box)> go;
        std::vector<std::string> heard;
    };
    // A destroyed side silences the exit for both, a hidden side misses it while the other hears
    // it, and a disabled collider on an object still shown leaves both sides hearing it.
    const Case cases[] = {
        {"the box destroyed", [&](Collider&, Collider& b) { world.runtime.destroy(b.gameObject()); }, {}},
        {"the trigger destroyed", [&](Collider& t, Collider&) { world.runtime.destroy(t.gameObject()); }, {}},
        {"the box hidden", [](Collider&, Collider& b) { b.gameObject().hide(); }, {"Trigger exit Box"}},
        {"the trigger hidden", [](Collider& t, Collider&) { t.gameObject().hide(); }, {"Box exit Trigger"}},
        {"the box's collider disabled", [](Collider&, Collider& b) { b.setEnabled(false); },
         {"Trigger exit Box", "Box exit Trigger"}},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        z += 10.0f;
        auto* trigger = sphere("Trigger", {0, 0, z});
        trigger->isTrigger = true;
        record(trigger->gameObject());
        auto* target = box("Box", {0.5f, 0, z});
        record(target->gameObject());
        world.frames(1);
        ASSERT_EQ(events.size(), 2u) << c.reason << ": both sides heard the enter";
        // Drops the two enters, so what follows is due to the side that went.
        events.clear();
        c.go(*trigger, *target);
        // More than one frame, so an exit reported again in a later frame would show up as an
        // extra entry.
        world.frames(3);
        std::vector<std::string> heard;
        // Cuts the frame number and the space after it, since the table lists who hears what and
        // not when.
        for (const std::string& e : events) heard.push_back(e.substr(e.find(' ') + 1));
        EXPECT_EQ(heard, c.heard) << c.reason;
        events.clear();
    }
}

TEST_F(PhysicsTest, AThrowingTriggerHandlerIsLoggedAndTheOthersStillHear) {
    // Set up before the frame that runs the handler, so that the error it logs is captured.
    testing::LogCapture logs;
    auto* trigger = sphere("Trigger", {0, 0, 0});
    trigger->isTrigger = true;
    // The thrower is added before the recorder on the same object, so the recorder's entry shows
    // that the exception did not end the calls to that object's other components.
    trigger->gameObject().addComponent<TriggerThrower>();
    record(trigger->gameObject());
    record(box("Box", {0.5f, 0, 0})->gameObject());
    world.frames(1);
    EXPECT_TRUE(logs.has(LogLevel::Error, "/Trigger: PhysicsTestTriggerThrower.onTriggerEnter failed: bad trigger"));
    EXPECT_EQ(events, (std::vector<std::string>{"1 Trigger enter Box", "1 Box enter Trigger"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyDoNotTriggerEachOther) {
    GameObject* enemy = object("Enemy", {0, 0, 0});
    enemy->addComponent<Rigidbody>()->isKinematic = true;
    enemy->addComponent<CapsuleCollider>();
    auto* reach = enemy->addComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2.0f;
    record(*enemy);
    // The child has no Rigidbody, so its box counts as part of the enemy's body although it sits
    // on another object inside the 2 m reach.
    box("Head", {0, 1, 0}, Vec3(0.3f), enemy);
    world.frames(2);
    EXPECT_TRUE(events.empty()) << "its own capsule and the child hit box are part of it";
    // The crate's near side is at x = 1, inside the reach. This shows that the trigger does work,
    // so the empty list before it means the body's own parts were left out. Two frames have run,
    // hence the 3 in the events.
    record(box("Crate", {1.5f, 0, 0})->gameObject());
    world.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"3 Enemy enter Crate", "3 Crate enter Enemy"}));
}

}  // namespace
}  // namespace qf

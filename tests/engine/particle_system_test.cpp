// The particle effect: a burst when shown, births at the rate for its duration, each
// particle in its cone, falling, fading, and gone after its lifetime; showing restarts it.
#include <gtest/gtest.h>

#include "platform/particles.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Each test's SetUp registers the platform types on the process-wide registry before the body
    // adds components such as ParticleSystem.
    void SetUp() override { registerPlatformTypes(TypeRegistry::global()); }
    testing::TestWorld world{0.05};
};

TEST_F(ParticleSystemTest, ShowingStartsABurstThatFliesInItsConeFallsFadesAndEnds) {
    GameObject* spout = world.runtime.createObject("Spout");
    spout->setWorldPosition({0, 2, 0});
    spout->setWorldRotation(eulerDegrees({-90, 0, 0}));  // +Z turned to point up
    // Hidden before the component is added, so that no particle is born while the fields still
    // hold their defaults; show() then starts the effect with the values set here.
    spout->hide();
    auto* fx = spout->addComponent<ParticleSystem>();
    fx->burst = 20;
    fx->rate = 0;
    fx->spread = 20;
    fx->speed = 4;
    fx->lifetime = 0.5f;
    fx->startColor = "#FF0000FF";
    fx->endColor = "#00000000";
    EXPECT_TRUE(fx->particles().empty()) << "nothing while hidden";
    spout->show();
    ASSERT_EQ(fx->particles().size(), 20u);
    for (const auto& p : fx->particles()) {
        const float off = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0))));
        EXPECT_LE(off, 20.01f) << "inside the cone";
    }
    world.frames(4);  // 0.2 s
    const auto& p = fx->particles().front();
    EXPECT_GT(p.position.y, 2.0f) << "thrown up";
    // The bound allows a start speed of up to 1.25 times the set 4 m/s: 5 - 9.81 * 0.2 + 0.001 =
    // 3.039. It is a ceiling for the fastest particle, so it holds whichever one comes first.
    EXPECT_LT(p.velocity.y, 4.0f * 1.25f - 9.81f * 0.2f + 1e-3f) << "gravity pulls";
    const Color c = fx->colorOf(p);
    EXPECT_NEAR(c.r, 0.6f, 1e-3f) << "two fifths of its life: two fifths of the way to the end colour";
    EXPECT_NEAR(c.a, 0.6f, 1e-3f);
    // Eleven frames in all, 0.55 s, one past the lifetime of 0.5 s. The reference p must not be
    // read after this, because its particle is removed.
    world.frames(7);
    EXPECT_TRUE(fx->particles().empty()) << "gone after its lifetime";
    spout->hide();
    spout->show();
    EXPECT_EQ(fx->emitted(), 20) << "showing again starts it again";
}

TEST_F(ParticleSystemTest, TheRateEmitsForTheDurationWithinTheLimit) {
    struct Case {
        float rate, duration;
        int maxParticles;
        int emitted;  // after one second
        const char* reason;
    };
    const Case cases[] = {
        {20, 0.5f, 256, 10, "20 a second for half a second"},
        {20, 0.0f, 256, 20, "a duration of 0 emits for ever"},
        {200, 0.0f, 15, 15, "no more than maxParticles alive"},
    };
    for (const Case& c : cases) {
        GameObject* spout = world.runtime.createObject("Spout");
        spout->hide();
        auto* fx = spout->addComponent<ParticleSystem>();
        fx->burst = 0;
        fx->rate = c.rate;
        fx->duration = c.duration;
        // Longer than the second measured, so no particle dies and makes room for another. With a
        // limit of 15 the count therefore stays at 15, although the rate alone would give 200.
        fx->lifetime = 5.0f;
        fx->maxParticles = c.maxParticles;
        spout->show();
        world.frames(20);
        EXPECT_NEAR(fx->emitted(), c.emitted, 1) << c.reason;
    }
}

}  // namespace
}  // namespace qf

// The loading screen's own look: the spinner turns at its pace of real time whatever the
// time scale (the screen never looks frozen, not even after a level left the clock stopped),
// and the label names the level about to start.
#include "menu/loading_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/object.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

TEST(RealTimeSpinner, TurnsAtItsPaceOfRealTimeWhateverTheTimeScale) {
    registerGameTypes(TypeRegistry::global());
    const struct {
        const char* reason;
        float timeScale;
    } cases[] = {
        {"the clock running", 1.0f},
        {"slow motion", 0.0001f},
        {"a frozen clock", 0.0f},
    };
    for (const auto& c : cases) {
        testing::TestWorld world(1.0 / 30.0);
        world.runtime.setTimeScale(c.timeScale);
        GameObject* circle = world.runtime.createObject("Circle", nullptr);
        auto* spinner = circle->addComponent<RealTimeSpinner>();
        spinner->degreesPerSecond = -300.0f;
        world.frames(3);
        const Vec3 right = circle->transform().localRotation * Vec3(1.0f, 0.0f, 0.0f);
        const double turned = std::atan2(right.y, right.x) * 180.0 / M_PI;
        EXPECT_NEAR(turned, -30.0, 1e-3) << c.reason << ": 10 degrees clockwise a frame of 1/30 s";
        EXPECT_NEAR(right.z, 0.0f, 1e-5f) << c.reason << ": it turns about the view axis only";
    }
}

TEST(LoadingLevelText, NamesTheLevelAndItsChapterOrTheMission) {
    const struct {
        int level;
        bool missions;
        const char* label;
        const char* reason;
    } cases[] = {
        {1, false, "Level 1 \u00B7 Chapter 1", "the first level"},
        {10, false, "Level 10 \u00B7 Chapter 1", "a chapter's last level"},
        {11, false, "Level 11 \u00B7 Chapter 2", "the next chapter's first"},
        {30, false, "Level 30 \u00B7 Chapter 3", "the last level"},
        {7, true, "Mission 7", "the mission flow names the mission"},
        {0, false, "", "no level chosen yet: the text stays as it is"},
        {31, true, "", "out of range"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingLevelText::label(c.level, c.missions), c.label) << c.reason;
}

}  // namespace
}  // namespace qf

// The content rules of the menu's components: the level selection's lock icons and the spin
// wheel's easing curves.
#include "menu/menu_content_rules.hpp"

#include <string>

#include <cmath>

#include "menu/level_controller.hpp"
#include "menu/spin_wheel.hpp"

namespace qf {
namespace {

void levelLocks(const ContentScene& scene, ContentFindings& out) {
    forEachWith<LevelController>(scene, [&out](GameObject& object, LevelController& controller) {
        if (controller.locks.size() != static_cast<std::size_t>(kLevelLockCount)) {
            out.add(contentPath(object), "LevelController.locks has " + std::to_string(controller.locks.size()) +
                                             " entries, needs exactly " + std::to_string(kLevelLockCount) +
                                             " (one per level after the first)");
        }
        checkLevelEntries(controller.locks, "LevelController.locks", 2, "lock", object, out);
    });
}

// A spin ends at its target whatever the curve, but one that does not start at 0 jumps the
// wheel at the start, and one that does not end at 1 snaps it at the end.
void wheelCurves(const ContentScene& scene, ContentFindings& out) {
    constexpr float kTolerance = 1e-4f;
    forEachWith<SpinWheel>(scene, [&out](GameObject& object, SpinWheel& wheel) {
        for (std::size_t i = 0; i < wheel.animationCurves.size(); ++i) {
            const AnimationCurve& curve = wheel.animationCurves[i];
            const float first = curve.evaluate(0.0f);
            const float last = curve.evaluate(1.0f);
            if (std::abs(first) > kTolerance || std::abs(last - 1.0f) > kTolerance) {
                out.add(contentPath(object), "SpinWheel.animationCurves[" + std::to_string(i) + "] runs from " +
                                                 std::to_string(first) + " to " + std::to_string(last) +
                                                 ", needs 0 at progress 0 and 1 at progress 1");
            }
        }
    });
}

}  // namespace

void addMenuContentRules(ContentRules& rules) {
    rules.add("level-locks", levelLocks);
    rules.add("wheel-curves", wheelCurves);
}

}  // namespace qf

// The side of the screen a hit is flashed on, from the view's facing and where the shot came from.
#include "level/combat_feedback.hpp"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Checks which of four sides a shot's direction is sorted into, given the view's forward and right
// vectors, with ties and a steep downward look included.
TEST(CombatFeedback, TheFlashIsOnTheSideTheShotCameFrom) {
    struct Case {
        const char* reason;
        Vec3 forward, right, toward;
        HitSide side;
    };
    const Vec3 north(0, 0, 1), east(1, 0, 0), west(-1, 0, 0), south(0, 0, -1);
    // Facing east, right is south, so a shot from the north points against right and reads as
    // left. At the exact diagonal the forward and right shares are equal, and the front is chosen.
    const Case cases[] = {
        {"ahead", north, east, north, HitSide::Front},
        {"behind", north, east, south, HitSide::Back},
        {"to the right (+X is right)", north, east, east, HitSide::Right},
        {"to the left", north, east, west, HitSide::Left},
        {"turned to face east, a shot from the north is on the left", east, south, north, HitSide::Left},
        {"mostly ahead, a little right: ahead", north, east, glm::normalize(Vec3(0.3f, 0, 1)), HitSide::Front},
        {"exactly between ahead and right: ahead wins", north, east, glm::normalize(Vec3(1, 0, 1)), HitSide::Front},
        {"looking down at the ground still reads the level directions", glm::normalize(Vec3(0, -0.9f, 0.1f)), east,
         south, HitSide::Back},
    };
    for (const Case& c : cases) EXPECT_EQ(hitSide(c.forward, c.right, c.toward), c.side) << c.reason;
}

}  // namespace
}  // namespace qf

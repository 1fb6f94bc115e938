// Pointer enter and exit: the collider under the pointer, seen through the main camera,
// tells its object's components when the pointer comes and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_world.hpp"
#include "platform/camera.hpp"

namespace qf {
namespace {

// Notes live in a function-local static because the probes are made by addComponent and get no
// link to the test. The list outlasts each test, so SetUp and every step clear it.
std::vector<std::string>& heard() {
    static std::vector<std::string> notes;
    return notes;
}

class PointerProbe : public Component {
public:
    void onPointerEnter() override { heard().push_back("enter " + gameObject().name()); }
    void onPointerExit() override { heard().push_back("exit " + gameObject().name()); }
    static void reflect(TypeBuilder<PointerProbe>&) {}
};

class RuntimePointerTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        TypeRegistry::global().add<PointerProbe>("RuntimePointerProbe");
        heard().clear();
    }
};

// Puts a box 2 units wide, centred at x and 8 units along z, so a target at -3 spans -4 to -2 and
// one at 3 spans 2 to 4, leaving a gap around x = 0.
GameObject* target(testing::KitWorld& world, const std::string& name, float x) {
    GameObject* object = world.object(name);
    object->transform().localPosition = Vec3(x, 0.0f, 8.0f);
    object->addComponent<BoxCollider>()->size = Vec3(2.0f);
    object->addComponent<PointerProbe>();
    return object;
}

// The steps share one world, so each expectation depends on where the pointer was before: the move
// from 400 to 880 crosses from Left to Right in a single frame, and the exit must be heard before
// the enter. The steps cannot be reordered on their own.
TEST_F(RuntimePointerTest, ThePointerEntersAndLeavesTheCollidersItPassesOverInOrder) {
    testing::KitWorld world;
    GameObject* eye = world.object("Eye");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>();
    target(world, "Left", -3.0f);
    target(world, "Right", 3.0f);
    struct Step {
        Vec2 pointer;  // pixels on the 1280 x 720 screen
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {Vec2(640.0f, 360.0f), {}},                         // between them
        {Vec2(400.0f, 360.0f), {"enter Left"}},
        {Vec2(410.0f, 370.0f), {}},                         // still over it
        {Vec2(880.0f, 360.0f), {"exit Left", "enter Right"}},
        {Vec2(640.0f, 700.0f), {"exit Right"}},
    };
    for (const Step& step : steps) {
        // Cleared per step, so an empty expected list proves that nothing was sent in that frame.
        heard().clear();
        world.input.setPointer(step.pointer, false);
        world.frames(1);
        EXPECT_EQ(heard(), step.heard) << "pointer at " << step.pointer.x << ", " << step.pointer.y;
    }
}

}  // namespace
}  // namespace qf

// The shooting range in the window: the whole screen behind the panel's buttons is the
// trigger, so a click on the world is "Fire1" at the pointer, and a click on a button is
// only the button's.
#include "app/strike_types.hpp"
#include "damage/character_setup.hpp"
#include "engine/scene_library.hpp"
#include "host/desktop/desktop_input_fixture.hpp"

namespace qf::testing {
namespace {

TEST(DamageRangeInput, AClickOnTheWorldFiresWhereItIsAndAClickOnAButtonOnlyPressesIt) {
    registerStrikeTypes();
    std::vector<SceneError> errors;
    std::optional<SceneLibrary> library = SceneLibrary::open(QF_CONTENT_DIR, TypeRegistry::global(), errors);
    ASSERT_TRUE(library.has_value());
    TestWorld world;
    world.runtime.setSceneSource(&*library);
    world.runtime.loadSceneNow(*library->indexOf("DamageRange"));
    world.frames(1);
    InputSession session(world.runtime);
    struct Case {
        Vec2 at;  // SDL's pixels
        bool fires;
        const char* reason;
    };
    const Case cases[] = {
        {{640.0f, 400.0f}, true, "the world behind the panel"},
        {{190.0f, 70.0f}, false, "the first healing button"},
    };
    for (const Case& c : cases) {
        session.pumps({{mouseMove(static_cast<int>(c.at.x), static_cast<int>(c.at.y), 0, 0), mouseDown(c.at)}});
        EXPECT_EQ(session.touch.buttonDown(input_names::kFire1), c.fires) << c.reason;
        EXPECT_LT(glm::length(session.touch.pointerPosition() - sdlAt(c.at)), 1.0f) << c.reason << ": where it clicked";
        session.pumps({{mouseUp(c.at)}, {}});
    }
    auto* dummy = world.runtime.find("/Dummy")->getComponent<CharacterSetup>();
    dummy->health = 10.0f;
    const Vec2 heal{190.0f, 70.0f};
    session.pumps({{mouseMove(190, 70, 0, 0), mouseDown(heal)}, {mouseUp(heal)}, {}});
    EXPECT_EQ(dummy->health, 100.0f) << "the button's binding ran";
}

}  // namespace
}  // namespace qf::testing

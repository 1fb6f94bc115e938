// The desktop input's mapping in play: SDL events in, the touch-input kit's axes, buttons
// and keys out, on a HUD with a look area, a move stick, a fire button and a reload key.
#include "host/desktop/desktop_input_fixture.hpp"

namespace qf::testing {
namespace {

// The HUD, in SDL's pixels (y downward); the comments give the kit's (y upward).
constexpr Vec2 kStick{200.0f, 520.0f};     // (200, 200), 200 x 200
// Spans 1000 to 1160 across and 440 to 600 down, clear of the reload control, which ends at 360.
constexpr Vec2 kFire{1080.0f, 520.0f};     // (1080, 200), 160 x 160
constexpr Vec2 kReload{1080.0f, 300.0f};   // (1080, 420), 120 x 120
constexpr Vec2 kLookSpot{640.0f, 300.0f};  // only the look area is here
// Axis units per pixel dragged: 50 pixels give 7.5.
constexpr float kLookSpeed = 0.15f;
// Taken from the input code itself, so the mouse rows check sign and summing and keep holding if
// the factor is tuned.
constexpr float kMouse = DesktopInput::kMouseAxisPerCount;

class PlayInput : public DesktopInputTest {
protected:
    void SetUp() override {
        // Must come first: it creates the canvas and the click log that the helpers below use.
        DesktopInputTest::SetUp();
        // The look area fills the screen, so the other controls lie within it, and the rows expect
        // a finger that starts on one of them to belong to that control and not to the look area.
        control("LookPad", touch_controls::kLook, "", kScreen * 0.5f, kScreen)->lookSpeed = kLookSpeed;
        // 200 across, so the rim is 100 pixels from the centre and a push of 50 reads 0.5.
        control("MoveStick", touch_controls::kStick, "", sdlAt(kStick), Vec2(200.0f));
        control("FireButton", touch_controls::kButton, input_names::kFire1, sdlAt(kFire), Vec2(160.0f));
        control("ReloadButton", touch_controls::kKey, "R", sdlAt(kReload), Vec2(120.0f));
        // Unlike the lines above, this position is already in the kit's terms; in SDL's it is
        // (1220, 60).
        button("PauseButton", {1220.0f, 660.0f}, Vec2(80.0f), "Escape");
    }
};

/// The kit's state after the last pump.
struct Expected {
    // A row names only what it expects to change. The rest stay zero and are still compared, so a
    // key that also turned the view would fail.
    float horizontal = 0.0f, vertical = 0.0f, mouseX = 0.0f, mouseY = 0.0f;
    bool fire = false;
    bool reload = false;  ///< key "R" held
};

struct Case {
    const char* reason;
    // The grouping matters: a press and release in one pump must still count for that frame, while
    // a release in a later pump ends the input.
    std::vector<Pump> pumps;  // each is one event pump and one frame
    Expected expected;
};

TEST_F(PlayInput, EventsBecomeTheKitsAxesButtonsAndKeys) {
    // A stick pushed to (300, -300) is cut back to length 1, which leaves 0.7071 on each axis. The
    // W and D keys are not cut back and give 1 on both.
    const float diagonal = std::sqrt(0.5f);
    // SDL's y grows downward, so signs flip on the way to the kit: a drag of (50, -30) reads 7.5
    // and +4.5, and a stick finger at (-30, 60) reads -0.3 and -0.6. Two motions of (4, 2) and (6,
    // 3) in one pump count as (10, 5) and look down. The resting gamepad stick, 3000 of 32767, is
    // about 9% of its travel and must read as zero.
    const Case cases[] = {
        {"W walks forward", {{press(kW)}}, {0, 1}},
        {"S walks back", {{press(kS)}}, {0, -1}},
        {"A steps left", {{press(kA)}}, {-1, 0}},
        {"D steps right", {{press(kD)}}, {1, 0}},
        {"the up arrow walks forward", {{press(kUp)}}, {0, 1}},
        {"the down arrow walks back", {{press(kDown)}}, {0, -1}},
        {"the left arrow steps left", {{press(kLeft)}}, {-1, 0}},
        {"the right arrow steps right", {{press(kRight)}}, {1, 0}},
        {"W and S cancel", {{press(kW), press(kS)}}, {0, 0}},
        {"the left arrow and D cancel", {{press(kLeft), press(kD)}}, {0, 0}},
        {"W and the up arrow are no faster than one", {{press(kW), press(kUp)}}, {0, 1}},
        {"W and D walk forward right", {{press(kW), press(kD)}}, {1, 1}},
        {"releasing W stops", {{press(kW)}, {release(kW)}}, {0, 0}},
        {"a tap within one pump still moves for its frame", {{press(kW), release(kW)}}, {0, 1}},
        {"R reaches the kit as the key \"R\"", {{press(kR)}}, {.reload = true}},
        {"the window losing the focus lets go of held keys", {{press(kW)}, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}}, {}},

        {"a locked mouse moved right turns right", {{mouseTurn(10, 0)}}, {.mouseX = 10 * kMouse}},
        {"a locked mouse moved up (SDL's y grows down) looks up", {{mouseTurn(0, -5)}}, {.mouseY = 5 * kMouse}},
        {"motions within one pump add up", {{mouseTurn(4, 2), mouseTurn(6, 3)}}, {.mouseX = 10 * kMouse, .mouseY = -5 * kMouse}},
        {"look deltas are one frame's: the next frame is at rest", {{mouseTurn(10, -5)}, {}}, {}},
        {"the locked left button fires", {{mouseDown()}}, {.fire = true}},
        {"a click within one pump fires for its frame", {{mouseDown(), mouseUp()}}, {.fire = true}},
        {"releasing the left button stops firing", {{mouseDown()}, {mouseUp()}}, {}},
        {"mouse events made from touches are ignored", {{fromTouch(mouseTurn(10, 0)), fromTouch(mouseDown())}}, {}},

        {"a finger on the fire button fires", {{fingerDown(1, kFire)}}, {.fire = true}},
        {"a finger on the fire button that moves never aims",
         {{fingerDown(1, kFire)}, {fingerMove(1, kFire + Vec2(30, -20))}}, {.fire = true}},
        {"a finger that slides off the fire button onto the look area still only fires",
         {{fingerDown(1, kFire)}, {fingerMove(1, kLookSpot)}, {fingerMove(1, kLookSpot + Vec2(40, 0))}}, {.fire = true}},
        {"a fire button tapped within one pump fires for its frame", {{fingerDown(1, kFire), fingerUp(1, kFire)}}, {.fire = true}},
        {"lifting the finger stops firing", {{fingerDown(1, kFire)}, {fingerUp(1, kFire)}}, {}},
        {"a finger on the reload control holds R", {{fingerDown(1, kReload)}}, {.reload = true}},
        {"a drag on the look area looks (SDL's y grows down)",
         {{fingerDown(1, kLookSpot)}, {fingerMove(1, kLookSpot + Vec2(50, -30))}},
         {.mouseX = 50 * kLookSpeed, .mouseY = 30 * kLookSpeed}},
        {"a look drag is one frame's: a finger at rest does not turn",
         {{fingerDown(1, kLookSpot)}, {fingerMove(1, kLookSpot + Vec2(50, -30))}, {}}, {}},
        {"a look drag that crosses the fire button does not fire",
         {{fingerDown(1, kFire - Vec2(300, 0))}, {fingerMove(1, kFire)}}, {.mouseX = 300 * kLookSpeed}},
        {"the stick pushed half way right", {{fingerDown(1, kStick + Vec2(50, 0))}}, {0.5f, 0}},
        {"the stick pushed half way up (SDL's y grows down)", {{fingerDown(1, kStick + Vec2(0, -50))}}, {0, 0.5f}},
        {"the stick is analog on both axes", {{fingerDown(1, kStick + Vec2(-30, 60))}}, {-0.3f, -0.6f}},
        {"the stick pushed past its rim stays on the unit circle",
         {{fingerDown(1, kStick)}, {fingerMove(1, kStick + Vec2(300, -300))}}, {diagonal, diagonal}},
        {"a finger that leaves the stick still steers it", {{fingerDown(1, kStick)}, {fingerMove(1, kStick + Vec2(400, 0))}},
         {1, 0}},
        {"a released stick springs back", {{fingerDown(1, kStick + Vec2(50, 0))}, {fingerUp(1, kStick + Vec2(50, 0))}}, {}},
        {"stick and look fingers at once",
         {{fingerDown(1, kStick + Vec2(50, 0)), fingerDown(2, kLookSpot)}, {fingerMove(2, kLookSpot + Vec2(40, 0))}},
         {.horizontal = 0.5f, .mouseX = 40 * kLookSpeed}},
        {"stick, look and fire fingers at once",
         {{fingerDown(1, kStick + Vec2(0, -90)), fingerDown(2, kLookSpot), fingerDown(3, kFire)},
          {fingerMove(2, kLookSpot + Vec2(-20, 0)), fingerMove(3, kFire + Vec2(10, 10))}},
         {.vertical = 0.9f, .mouseX = -20 * kLookSpeed, .fire = true}},

        {"the gamepad's left stick moves", {{padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}}, {1, 0}},
        {"the gamepad's left stick pushed up walks forward", {{padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}}, {0, 1}},
        {"a stick resting a little off centre does not creep", {{padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)}}, {}},
        {"the right trigger fires", {{padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}}, {.fire = true}},
        {"X reloads", {{padButton(SDL_CONTROLLER_BUTTON_X, true)}}, {.reload = true}},
    };
    for (const Case& c : cases) {
        // The world is shared by the rows, but held keys, fingers and axes live in the session, so
        // a new one starts each row at rest.
        InputSession session(world.runtime);
        session.pumps(c.pumps);
        const TouchInput& kit = session.touch;
        // Only the state after the last pump is compared, so earlier pumps serve as the lead-up.
        EXPECT_NEAR(kit.axis(input_names::kHorizontal), c.expected.horizontal, 1e-4f) << c.reason;
        EXPECT_NEAR(kit.axis(input_names::kVertical), c.expected.vertical, 1e-4f) << c.reason;
        EXPECT_NEAR(kit.axis(input_names::kMouseX), c.expected.mouseX, 1e-4f) << c.reason;
        EXPECT_NEAR(kit.axis(input_names::kMouseY), c.expected.mouseY, 1e-4f) << c.reason;
        EXPECT_EQ(kit.button(input_names::kFire1), c.expected.fire) << c.reason;
        EXPECT_EQ(kit.key("R"), c.expected.reload) << c.reason;
    }
    // The log belongs to the world and gathers clicks over the whole table, so one check after the
    // loop covers every row.
    EXPECT_TRUE(clickLog->clicks.empty()) << "no row presses a Button";
}

TEST_F(PlayInput, ALockedMouseNeitherPressesTheUiNorMovesTheKitPointerOffTheCrosshair) {
    InputSession session(world.runtime);
    // Builds the layout; the session has none before its first pump, and the question below is
    // answered from it.
    session.pump({});
    ASSERT_TRUE(session.desktop.wantsPointerLock(session.layout));

    const Vec2 pauseButton{1220.0f, 60.0f};
    // The event's position lies right on the pause button, so the click would press it if a locked
    // mouse's position were used.
    session.pump({mouseMove(1220, 60, 5, 0), mouseDown(pauseButton)});
    EXPECT_TRUE(session.touch.button(input_names::kFire1));
    EXPECT_EQ(session.touch.pointerPosition(), kScreen * 0.5f) << "the kit aims at the crosshair";
    EXPECT_TRUE(session.touch.pointerPressed());
    // Press and release at the same spot would make a complete click for a free pointer, so an
    // empty log after this shows the UI was left out.
    session.pump({mouseUp(pauseButton)});
    EXPECT_TRUE(clickLog->clicks.empty());
    EXPECT_EQ(session.desktop.hovered(session.layout), nullptr) << "no hover look in play";
}

TEST_F(PlayInput, TheKitPointerFollowsTheFirstFingerUntilItLifts) {
    InputSession session(world.runtime);
    session.pump({fingerDown(1, kStick)});
    EXPECT_LT(glm::distance(session.touch.pointerPosition(), Vec2(200.0f, 200.0f)), 1e-3f) << "origin bottom left";
    EXPECT_TRUE(session.touch.pointerPressed());

    // The second finger ends at x = 650, well away from the first, so a pointer that jumped to it
    // would show.
    session.pump({fingerDown(2, kLookSpot), fingerMove(2, kLookSpot + Vec2(10, 0))});
    EXPECT_LT(glm::distance(session.touch.pointerPosition(), Vec2(200.0f, 200.0f)), 1e-3f)
        << "a second finger does not take the pointer";
    EXPECT_TRUE(session.touch.pointerHeld());

    // The frame in which the first finger lifts reports the release, even though another finger is
    // still down; the handover shows only in the next pump.
    session.pump({fingerUp(1, kStick)});
    EXPECT_TRUE(session.touch.pointerReleased()) << "the first finger lifted";
    session.pump({});
    EXPECT_NEAR(session.touch.pointerPosition().x, 650.0f, 1e-3f) << "the finger still down is the pointer now";
    EXPECT_TRUE(session.touch.pointerHeld());

    // With no finger left to take over, this release is final.
    session.pump({fingerUp(2, kLookSpot)});
    EXPECT_TRUE(session.touch.pointerReleased());
}

TEST_F(PlayInput, TheGamepadsRightStickLooksAtAPaceOfRealTime) {
    world.frames(1);  // the flush turns the stick by the last frame's real time
    InputSession session(world.runtime);
    // Both axes are at full push. Their raw values differ by one in size, which the tolerance
    // below absorbs.
    session.pump({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768)});
    const float turn = session.touch.axis(input_names::kMouseX);
    EXPECT_GT(turn, 0.0f) << "right turns right";
    EXPECT_NEAR(session.touch.axis(input_names::kMouseY), turn, 1e-4f) << "pushed up looks up";

    // Doubling the turn relies on the first frame, run by world.frames(1), having lasted 1/30 s.
    world.runtime.runFrame(2.0 / 30.0);
    // No event arrives here, because a stick reports only changes; the input has to remember the
    // push and apply it again in each flush.
    session.pump({});
    EXPECT_NEAR(session.touch.axis(input_names::kMouseX), 2.0f * turn, 1e-4f) << "a frame twice as long turns twice as far";

    // Centring the stick must end the turn in the same pump, with nothing carried over from the
    // frames before.
    session.pump({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0), padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0)});
    EXPECT_EQ(session.touch.axis(input_names::kMouseX), 0.0f);
}

TEST_F(PlayInput, ATouchControlOfAnUnknownKindSaysSoAndDoesNothing) {
    // The input is a real button name, so a control wrongly treated as a fire button would show up
    // in the check on Fire1.
    control("Swipe", "swipe", "Fire1", {640.0f, 100.0f}, Vec2(100.0f));
    // Set up before the session, so that a warning from its first pump is caught.
    LogCapture log;
    InputSession session(world.runtime);
    session.pump({fingerDown(1, sdlAt({640.0f, 100.0f}))});
    // The warning must give the object's full path and the unknown kind, enough to find the
    // control in a scene.
    EXPECT_TRUE(log.has(LogLevel::Warning, "/Canvas/Swipe: TouchControl kind \"swipe\""));
    EXPECT_FALSE(session.touch.button(input_names::kFire1));
    EXPECT_EQ(session.touch.axis(input_names::kMouseX), 0.0f);
}

}  // namespace
}  // namespace qf::testing

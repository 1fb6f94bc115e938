// The desktop input on the UI: buttons click on release over them, sliders follow a drag,
// key shortcuts click the front-most button, panels free the pointer, and a gamepad drives
// a cursor through the menus.
#include "host/desktop/desktop_input_fixture.hpp"

namespace qf::testing {
namespace {

// A menu, in SDL's pixels (y downward): Play and Quit stacked in the middle.
constexpr Vec2 kPlay{640.0f, 360.0f};   // 300 x 80
// Play covers y 320 to 400 and Quit y 440 to 520, both x 490 to 790, so a 40 pixel gap keeps the
// two apart.
constexpr Vec2 kQuit{640.0f, 480.0f};   // 300 x 80
// Left of and above both buttons, so a press or release here hits neither.
constexpr Vec2 kNowhere{100.0f, 100.0f};

class MenuInput : public DesktopInputTest {
protected:
    void SetUp() override {
        DesktopInputTest::SetUp();
        // sdlAt flips y between SDL's downward pixels and the UI's upward ones. On the 720 high
        // screen Play stays at 360, while Quit's 480 becomes 240.
        button("Play", sdlAt(kPlay), {300.0f, 80.0f});
        button("Quit", sdlAt(kQuit), {300.0f, 80.0f});
    }
};

// Each inner list is one pump, whose events arrive together; the outer list is the sequence of
// pumps. The split matters: a press and release in one pump must still click, and the mouse copy
// of a touch must not click a second time.
TEST_F(MenuInput, AButtonClicksOnceOnReleaseAndOnlyOverItself) {
    struct Case {
        const char* reason;
        std::vector<Pump> pumps;
        // Expected clicks in the order of the releases, not of the presses: with two fingers Quit
        // is let go first, so it is logged first.
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"a tap", {{fingerDown(1, kPlay)}, {fingerUp(1, kPlay)}}, {"Play"}},
        {"a tap within one pump", {{fingerDown(1, kPlay), fingerUp(1, kPlay)}}, {"Play"}},
        {"still held: no click yet", {{fingerDown(1, kPlay)}, {fingerMove(1, kPlay + Vec2(20, 0))}}, {}},
        {"released off the button", {{fingerDown(1, kPlay)}, {fingerUp(1, kNowhere)}}, {}},
        {"slid off and back before the release", {{fingerDown(1, kPlay)}, {fingerMove(1, kNowhere)}, {fingerUp(1, kPlay)}},
         {"Play"}},
        {"began off the button and released over it", {{fingerDown(1, kNowhere)}, {fingerUp(1, kPlay)}}, {}},
        {"began on Play and released on Quit", {{fingerDown(1, kPlay)}, {fingerUp(1, kQuit)}}, {}},
        {"two fingers on two buttons", {{fingerDown(1, kPlay), fingerDown(2, kQuit)}, {fingerUp(2, kQuit), fingerUp(1, kPlay)}},
         {"Quit", "Play"}},
        {"a mouse click, the pointer being free without a look area",
         {{mouseMove(640, 360, 0, 0), mouseDown(kPlay)}, {mouseUp(kPlay)}}, {"Play"}},
        {"a mouse released off the button", {{mouseDown(kPlay)}, {mouseMove(100, 100, -540, -260), mouseUp(kNowhere)}}, {}},
        {"a touch seen as a mouse too is one click", {{fingerDown(1, kPlay), fromTouch(mouseDown(kPlay))},
                                                      {fingerUp(1, kPlay), fromTouch(mouseUp(kPlay))}}, {"Play"}},
        {"the window losing the focus mid-press", {{fingerDown(1, kPlay)}, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                                                   {fingerUp(1, kPlay)}}, {}},
    };
    for (const Case& c : cases) {
        // The world and its log outlive a case, so the log is emptied here. The new session drops
        // the pointer state, or the finger still held in one case would carry into the next.
        clickLog->clicks.clear();
        InputSession session(world.runtime);
        session.pumps(c.pumps);
        EXPECT_EQ(clickLog->clicks, c.clicks) << c.reason;
    }
}

TEST_F(MenuInput, ThePressedAndHoverLooksFollowThePointer) {
    GameObject* play = world.runtime.find("/Canvas/Play");
    InputSession session(world.runtime);
    // The first two arguments are the position, the last two the motion since the previous event.
    // The later moves agree with this: 640 - 540 = 100 and 360 - 260 = 100.
    session.pump({mouseMove(640, 360, 0, 0)});
    EXPECT_EQ(session.desktop.hovered(session.layout), play);
    EXPECT_EQ(session.desktop.pressed(), nullptr);

    session.pump({mouseDown(kPlay)});
    EXPECT_EQ(session.desktop.pressed(), play);
    // The button is still held during this move. The press is remembered but not shown, which is
    // why coming back over Play makes it pressed again without a new mouseDown.
    session.pump({mouseMove(100, 100, -540, -260)});
    EXPECT_EQ(session.desktop.pressed(), nullptr) << "dragged off: not pressed until it comes back";
    EXPECT_EQ(session.desktop.hovered(session.layout), nullptr);
    session.pump({mouseMove(640, 360, 540, 260)});
    EXPECT_EQ(session.desktop.pressed(), play) << "back over it";
    // The last known position is still over Play, so only the leave event can clear the hover; a
    // hover worked out from the position alone would fail here.
    session.pump({mouseUp(kPlay), windowEvent(SDL_WINDOWEVENT_LEAVE)});
    EXPECT_EQ(session.desktop.hovered(session.layout), nullptr) << "the mouse left the window";
}

TEST_F(MenuInput, ASliderFollowsTheDragAcrossItsWidthAndRunsItsBindings) {
    // 400 wide from x = 440, range 0..10: 40 pixels a step.
    GameObject* object = place("Volume", sdlAt({640.0f, 600.0f}), {400.0f, 40.0f});
    auto* slider = object->addComponent<Slider>();
    slider->maxValue = 10.0f;
    // The binding targets the fixture's click log, so each run of the bindings adds an entry to
    // levels, which the test counts below.
    slider->onValueChanged = {Binding{&clickLog->gameObject(), "DesktopInputClickLog", "setLevel", {}, true}};
    InputSession session(world.runtime);

    struct Step {
        SDL_Event event;
        float value;
        const char* reason;
    };
    // The steps are one continuous touch, so their order matters: the press must come first. The
    // value is (x - 440) / 40 held to 0..10, so x = 540 gives 2.5, x = 740 gives 7.5 and x = 1200
    // would give 19 but stops at 10.
    const Step steps[] = {
        {fingerDown(1, {540.0f, 600.0f}), 2.5f, "the press sets the value where it lands"},
        {fingerMove(1, {740.0f, 620.0f}), 7.5f, "the drag follows x, whatever y"},
        {fingerMove(1, {1200.0f, 400.0f}), 10.0f, "past the end: the maximum, the slider keeps the touch"},
        {fingerMove(1, {0.0f, 600.0f}), 0.0f, "past the start: the minimum"},
    };
    for (const Step& step : steps) {
        session.pump({step.event});
        EXPECT_NEAR(slider->value, step.value, 1e-4f) << step.reason;
    }
    EXPECT_EQ(clickLog->levels.size(), 4u) << "one value change a frame runs the bindings";

    // The first move alone would give 0.25 and the second gives 1. Both differ from the 0 left by
    // the last step, so handling each event separately would log two values instead of one.
    session.pump({fingerMove(1, {440.0f + 10.0f, 600.0f}), fingerMove(1, {440.0f + 40.0f, 600.0f})});
    EXPECT_EQ(clickLog->levels.size(), 5u) << "the moves of one pump set the value once";
    EXPECT_NEAR(slider->value, 1.0f, 1e-4f);
}

class ShortcutInput : public DesktopInputTest {
protected:
    void SetUp() override {
        DesktopInputTest::SetUp();
        // The look pad is centred and as large as the screen, so every button here lies over it.
        // Positions in this fixture are the UI's own, y upward, which puts PauseButton near the
        // top right corner.
        control("LookPad", touch_controls::kLook, "", kScreen * 0.5f, kScreen);
        button("PauseButton", {1220.0f, 660.0f}, Vec2(80.0f), "Escape");
        button("SwitchWeaponButton", {900.0f, 200.0f}, Vec2(100.0f), "Q");
        pausePanel = panel("PausePanel");
        // Shares Escape with PauseButton on purpose of the front-most rule: which of the two a key
        // press clicks depends on whether the pause panel is shown.
        button("ResumeButton", {640.0f, 400.0f}, {300.0f, 80.0f}, "Escape", pausePanel);
        button("QuitButton", {640.0f, 300.0f}, {300.0f, 80.0f}, "", pausePanel);
    }
    // Set in SetUp before the buttons that take it as their parent. Tests call setActive on it to
    // switch between play and the pause menu.
    GameObject* pausePanel = nullptr;
};

TEST_F(ShortcutInput, AKeyClicksTheFrontMostShownButtonWithItsShortcut) {
    struct Case {
        const char* reason;
        bool paused;
        std::vector<Pump> pumps;
        std::vector<std::string> clicks;
    };
    // Clicks are only logged here and do not open the panel, so paused holds for the whole case.
    // That is why two presses of Escape give PauseButton twice rather than PauseButton and then
    // ResumeButton.
    const Case cases[] = {
        {"Escape in play pauses", false, {{press(kEscape)}}, {"PauseButton"}},
        {"Escape on the pause panel resumes: its button is in front", true, {{press(kEscape)}}, {"ResumeButton"}},
        {"a held key's repeats click no more", false, {{press(kEscape)}, {keyEvent(kEscape, true, true)}, {release(kEscape)}},
         {"PauseButton"}},
        {"each press clicks", false, {{press(kEscape), release(kEscape)}, {press(kEscape)}}, {"PauseButton", "PauseButton"}},
        {"Q clicks the switch-weapon button", false, {{press(kQ)}}, {"SwitchWeaponButton"}},
        {"a key without a shortcut clicks nothing", false, {{press(kR)}}, {}},
        {"a shortcut button under a panel is out of reach, as for a finger", true, {{press(kQ)}}, {}},
        {"the gamepad's Start is Escape", false, {{padButton(SDL_CONTROLLER_BUTTON_START, true)}}, {"PauseButton"}},
        {"the gamepad's Y switches weapons in play", false, {{padButton(SDL_CONTROLLER_BUTTON_Y, true)}}, {"SwitchWeaponButton"}},
        {"the gamepad's B is Escape in the menus", true, {{padButton(SDL_CONTROLLER_BUTTON_B, true)}}, {"ResumeButton"}},
        {"Escape from the keyboard and the gamepad at once is one click", false,
         {{press(kEscape), padButton(SDL_CONTROLLER_BUTTON_BACK, true)}}, {"PauseButton"}},
    };
    for (const Case& c : cases) {
        // The panel is switched before the session starts, so the first pump already sees the
        // buttons this case is about.
        pausePanel->setActive(c.paused);
        clickLog->clicks.clear();
        InputSession session(world.runtime);
        session.pumps(c.pumps);
        EXPECT_EQ(clickLog->clicks, c.clicks) << c.reason;
    }
}

TEST_F(ShortcutInput, PlayLocksThePointerAndAnyPanelOverTheLookAreaFreesIt) {
    GameObject* corner = panel("CornerPanel");
    // Covers 0 to 200 on both axes, well away from the look pad's centre at (640, 360).
    corner->getComponent<RectTransform>()->offset = Vec2(100.0f);
    corner->getComponent<RectTransform>()->size = Vec2(200.0f);
    GameObject* centre = panel("CentreMark");
    centre->getComponent<RectTransform>()->offset = kScreen * 0.5f;
    // Lies exactly on the look pad's centre but is only 60 pixels square, so testing what is
    // front-most at that one point would not be enough to decide the lock.
    centre->getComponent<RectTransform>()->size = Vec2(60.0f);
    auto* look = world.runtime.find("/Canvas/LookPad")->getComponent<TouchControl>();
    struct Case {
        bool paused, corner, centre, lookEnabled, locked;
        const char* reason;
    };
    const Case cases[] = {
        {false, false, false, true, true, "play: the look area is in front"},
        {true, false, false, true, false, "the pause panel covers it"},
        {false, true, false, true, true, "a panel away from its centre leaves it in front"},
        {false, false, true, true, true, "a small image on its centre (a crosshair, a button) does not free it"},
        {false, false, false, false, false, "no look control at work"},
    };
    // Every case sets all four switches, so nothing is left over from the case before.
    for (const Case& c : cases) {
        pausePanel->setActive(c.paused);
        corner->setActive(c.corner);
        centre->setActive(c.centre);
        look->setEnabled(c.lookEnabled);
        UiLayout layout;
        layout.build(world.runtime, kScreen);
        TouchInput touch;
        // No event has been fed to this input, so the answer comes from the layout alone. The
        // layout has to be built after the switches above to reflect them.
        EXPECT_EQ(DesktopInput(touch).wantsPointerLock(layout), c.locked) << c.reason;
    }
}

TEST_F(ShortcutInput, OnThePausePanelTheMousePressesButtonsInsteadOfFiring) {
    pausePanel->setActive(true);
    InputSession session(world.runtime);
    // The UI's y of 400 becomes 320 in SDL's pixels, the same point the mouse moves to below.
    const Vec2 resume = sdlAt({640.0f, 400.0f});
    // The motion of (3, 3) is not zero, so the look axis staying at 0 shows that the motion was
    // ignored, not that there was none.
    session.pump({mouseMove(640, 320, 3, 3), mouseDown(resume)});
    EXPECT_FALSE(session.touch.button(input_names::kFire1));
    EXPECT_EQ(session.touch.axis(input_names::kMouseX), 0.0f) << "a free mouse does not look";
    EXPECT_TRUE(session.touch.pointerPressed()) << "the kit's pointer is the mouse";
    session.pump({mouseUp(resume)});
    EXPECT_EQ(clickLog->clicks, std::vector<std::string>{"ResumeButton"});
}

TEST_F(MenuInput, InTheMenusTheGamepadDrivesACursorAndAClicksWhereItIs) {
    world.frames(1);  // the cursor glides by the last frame's real time
    InputSession session(world.runtime);
    session.pump({});
    EXPECT_FALSE(session.desktop.padCursor().has_value()) << "no cursor until the gamepad moves it";

    // Down the screen from the middle (Play) to Quit, with the stick pushed down (SDL: +y).
    session.pump({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    const float quitY = kScreen.y - kQuit.y;
    // The cursor's y is the UI's, so it falls as the cursor moves down the screen towards 240. A
    // missing cursor counts as y = 0 and ends the loop at once, leaving the ASSERT below to report
    // it; the limit of 200 stops a cursor that never moves.
    for (int i = 0; i < 200 && session.desktop.padCursor().value_or(Vec2(0.0f)).y > quitY; ++i) session.pump({});
    session.pump({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    ASSERT_TRUE(session.desktop.padCursor().has_value());
    const Vec2 cursor = *session.desktop.padCursor();
    EXPECT_NEAR(cursor.x, 640.0f, 1e-3f) << "straight down";
    // Half of Quit's height of 80, so a cursor within this distance is still over the button
    // wherever the last glide step left it.
    EXPECT_LT(std::abs(cursor.y - quitY), 40.0f) << "over Quit";
    EXPECT_EQ(session.touch.pointerPosition(), cursor) << "the kit's pointer is the cursor";
    EXPECT_EQ(session.desktop.hovered(session.layout), world.runtime.find("/Canvas/Quit"));

    session.pump({padButton(SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(session.touch.pointerPressed());
    EXPECT_TRUE(clickLog->clicks.empty()) << "A clicks on its release";
    session.pump({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(clickLog->clicks, std::vector<std::string>{"Quit"});
    EXPECT_FALSE(session.touch.button(input_names::kFire1)) << "A in the menus is no shot";
}

}  // namespace
}  // namespace qf::testing

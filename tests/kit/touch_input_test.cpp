// The scripted touch input: state set between frames holds from the next frame on, and the
// down/up edges last exactly one frame, alike for buttons, keys and the pointer.
#include <gtest/gtest.h>

#include <functional>

#include "kit/touch_input.hpp"

namespace qf {
namespace {

/// One pressable thing of the input: how a script presses it and how a component reads it.
struct Channel {
    const char* name;
    // True presses and false releases. The change is only scripted here; a later beginFrame makes
    // it visible to the readers.
    std::function<void(TouchInput&, bool)> set;
    // The readers take a const input, so asking for an edge cannot use it up, and several readers
    // in one frame see the same answer.
    std::function<bool(const TouchInput&)> held, down, up;
};

// The pointer entry keeps one position for press and release, so only its pressed state varies, as
// with the button and the key.
const Channel kChannels[] = {
    {"button", [](TouchInput& in, bool d) { in.setButton("Fire1", d); },
     [](const TouchInput& in) { return in.button("Fire1"); }, [](const TouchInput& in) { return in.buttonDown("Fire1"); },
     [](const TouchInput& in) { return in.buttonUp("Fire1"); }},
    {"key", [](TouchInput& in, bool d) { in.setKey("R", d); }, [](const TouchInput& in) { return in.key("R"); },
     [](const TouchInput& in) { return in.keyDown("R"); }, [](const TouchInput& in) { return in.keyUp("R"); }},
    {"pointer", [](TouchInput& in, bool d) { in.setPointer(Vec2(10.0f, 20.0f), d); },
     [](const TouchInput& in) { return in.pointerHeld(); }, [](const TouchInput& in) { return in.pointerPressed(); },
     [](const TouchInput& in) { return in.pointerReleased(); }},
};

// Runs one script of presses and releases over each kind of channel, so the three kinds are held
// to identical edge rules.
TEST(TouchInput, EdgesLastOneFrameAndHeldStateHoldsUntilChanged) {
    enum Action { None, Press, Release };
    struct Step {
        Action before;  // what the script does before this frame
        bool held, down, up;
        const char* reason;
    };
    // The rows form one continuous sequence and cannot be reordered: what counts as an edge
    // depends on the row before. A press gives a down edge from rest in the second row, but none
    // in the fourth, where the channel is already held.
    const Step steps[] = {
        {None, false, false, false, "at rest"},
        {Press, true, true, false, "went down this frame"},
        {None, true, false, false, "held: the down edge is gone"},
        {Press, true, false, false, "pressing again while held is no new edge"},
        {Release, false, false, true, "went up this frame"},
        {None, false, false, false, "at rest again: the up edge is gone"},
        {Press, true, true, false, "a second press is a new edge"},
    };
    for (const Channel& channel : kChannels) {
        // A new input per channel starts each sequence at rest, as the first row expects.
        TouchInput input;
        for (const Step& step : steps) {
            // None makes no call at all, which tests that the held state carries over by itself;
            // calling set with false would be a release.
            if (step.before != None) channel.set(input, step.before == Press);
            // Must follow the scripted change and precede the reads, since this call turns the
            // change into held state and edges.
            input.beginFrame();
            EXPECT_EQ(channel.held(input), step.held) << channel.name << ": " << step.reason;
            EXPECT_EQ(channel.down(input), step.down) << channel.name << ": " << step.reason;
            EXPECT_EQ(channel.up(input), step.up) << channel.name << ": " << step.reason;
        }
    }
}

TEST(TouchInput, ScriptedStateTakesEffectOnlyAtTheNextFrame) {
    struct Case {
        std::function<void(TouchInput&)> script;
        std::function<bool(const TouchInput&)> takenEffect;
        const char* reason;
    };
    const Case cases[] = {
        {[](TouchInput& in) { in.setAxis("Horizontal", 0.5f); },
         [](const TouchInput& in) { return in.axis("Horizontal") == 0.5f; }, "a movement axis"},
        {[](TouchInput& in) { in.setAxis("Mouse X", 3.0f); },
         [](const TouchInput& in) { return in.axis("Mouse X") == 3.0f; }, "a look axis"},
        {[](TouchInput& in) { in.setButton("Fire1", true); }, [](const TouchInput& in) { return in.button("Fire1"); },
         "a button"},
        {[](TouchInput& in) { in.setKey("Escape", true); }, [](const TouchInput& in) { return in.key("Escape"); },
         "a key"},
        {[](TouchInput& in) { in.setPointer(Vec2(100.0f, 50.0f), false); },
         [](const TouchInput& in) { return in.pointerPosition() == Vec2(100.0f, 50.0f); }, "the pointer position"},
    };
    for (const Case& c : cases) {
        TouchInput input;
        // Opens a frame before the script runs, so the change arrives in mid-frame, the situation
        // under test.
        input.beginFrame();
        c.script(input);
        // This works because each predicate is false at rest, and each scripted value differs from
        // the resting one.
        EXPECT_FALSE(c.takenEffect(input)) << c.reason << ": not within the frame it was set";
        input.beginFrame();
        EXPECT_TRUE(c.takenEffect(input)) << c.reason;
        // No script runs before this third frame, so a value that lasted only one frame would fail
        // here.
        input.beginFrame();
        EXPECT_TRUE(c.takenEffect(input)) << c.reason << ": holds until changed";
    }
}

TEST(TouchInput, UnknownNamesReadAtRestAndReleaseAllClearsEverything) {
    TouchInput input;
    // An axis, a button and the pointer are all active before the release, so the clearing below
    // has something to undo.
    input.setAxis("Vertical", -1.0f);
    input.setButton("Fire1", true);
    input.setPointer(Vec2(5.0f, 6.0f), true);
    input.beginFrame();
    EXPECT_EQ(input.axis("No Such Axis"), 0.0f);
    // Another button is down in this frame, so the answer must depend on the name asked for.
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_FALSE(input.keyDown("Q"));

    input.releaseAll();
    // The up edges need this frame: the button and pointer were held in the previous one and are
    // released in this one. The axis simply returns to 0, with no edge to report.
    input.beginFrame();
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_TRUE(input.buttonUp("Fire1"));
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), Vec2(5.0f, 6.0f)) << "a release leaves the pointer where it was";
}

// There is no beginFrame anywhere in this test, so the checks pass only if these settings skip the
// wait that axes, buttons, keys and the pointer position go through.
TEST(TouchInput, PointerVisibilityLockAndScreenSizeChangeAtOnce) {
    TouchInput input;
    EXPECT_TRUE(input.pointerVisible());
    EXPECT_FALSE(input.pointerLocked());
    input.setPointerVisible(false);
    input.setPointerLocked(true);
    input.setScreenSize(Vec2(1920.0f, 1080.0f));
    EXPECT_FALSE(input.pointerVisible());
    EXPECT_TRUE(input.pointerLocked());
    EXPECT_EQ(input.screenSize(), Vec2(1920.0f, 1080.0f));
}

}  // namespace
}  // namespace qf

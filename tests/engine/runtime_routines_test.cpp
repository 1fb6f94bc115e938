// Routines and scheduled calls under the time scale, with scaled and real waits.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qf {
namespace {

/// Runs one wait and counts the steps it gets through.
class Waiter : public Component {
public:
    // The routines' only visible progress: waitFor makes it 1 when it starts and 2 once its wait
    // is over, while twoWaits counts only finished waits.
    int steps = 0;
    // Stays -1 until waitFor passes its wait.
    long long resumedOnFrame = -1;

    Routine waitFor(WaitKind kind, double seconds) {
        ++steps;
        co_await WaitAwaiter{{kind, seconds}};
        ++steps;
        resumedOnFrame = world().time().frameCount;
    }
    // Adds no step before the first wait, so 1 means halfway and 2 means done.
    Routine twoWaits() {
        co_await waitSeconds(1.0);
        ++steps;
        co_await waitSeconds(1.0);
        ++steps;
    }
    static void reflect(TypeBuilder<Waiter>& t) { t.field("steps", &Waiter::steps); }
};

class RuntimeRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::global().add<Waiter>("Waiter");
        waiter = world.runtime.createObject("w")->addComponent<Waiter>();
    }
    testing::TestWorld world{0.1};  // ten frames a second of real time
    Waiter* waiter = nullptr;
};

struct WaitCase {
    const char* reason;
    float timeScale;
    WaitKind kind;
    double seconds;
    int frames;  // frames of 0.1 s real time stepped after the start
    bool resumed;
};

// Rows run in one world on one waiter. Durations follow from 0.1 s frames: 20 frames make 2.0 s
// and 19 only 1.9 s. At scale 0.0001, 600 frames give 0.006 scaled seconds, far short of 1. The
// fast-scale row runs 9 frames, which is 1.8 scaled seconds but 0.9 real ones, so a real wait of 1
// s must still be pending.
TEST_F(RuntimeRoutines, WaitsEndAccordingToTheirClock) {
    const WaitCase cases[] = {
        {"scaled wait at scale 1 ends on time", 1.0f, WaitKind::ScaledSeconds, 2.0, 20, true},
        {"scaled wait at scale 1 not early", 1.0f, WaitKind::ScaledSeconds, 2.0, 19, false},
        {"scaled wait is frozen at scale 0", 0.0f, WaitKind::ScaledSeconds, 0.5, 600, false},
        {"scaled wait all but frozen at the last-bullet scale", 0.0001f, WaitKind::ScaledSeconds, 1.0, 600, false},
        {"real wait runs on at scale 0", 0.0f, WaitKind::RealSeconds, 3.0, 30, true},
        {"real wait not early at scale 0", 0.0f, WaitKind::RealSeconds, 3.0, 29, false},
        {"real wait ignores a fast scale", 2.0f, WaitKind::RealSeconds, 1.0, 9, false},
        {"zero scaled wait ends at the next frame, even at scale 0", 0.0f, WaitKind::ScaledSeconds, 0.0, 1, true},
        {"negative real wait ends at the next frame", 1.0f, WaitKind::RealSeconds, -1.0, 1, true},
        {"next frame", 1.0f, WaitKind::NextFrame, 0.0, 1, true},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.reason);
        world.runtime.setTimeScale(c.timeScale);
        waiter->steps = 0;
        // Rows that expect no resume leave a routine waiting. Without this stop, the real wait
        // left at 2.9 of 3.0 s would finish in the next row's first frame and raise that row's
        // count.
        waiter->stopAllRoutines();
        waiter->startRoutine(waiter->waitFor(c.kind, c.seconds));
        EXPECT_EQ(waiter->steps, 1) << "a routine runs at once up to its first wait";
        world.frames(c.frames);
        // One comparison serves both outcomes: a count still at 1 must match a row with resumed
        // false.
        EXPECT_EQ(waiter->steps == 2, c.resumed);
    }
}

TEST_F(RuntimeRoutines, NextFrameNeverResumesInTheFrameItWasStarted) {
    world.frames(1);
    const long long started = world.runtime.time().frameCount;
    waiter->startRoutine(waiter->waitFor(WaitKind::NextFrame, 0.0));
    world.frames(1);
    EXPECT_EQ(waiter->resumedOnFrame, started + 1);
}

TEST_F(RuntimeRoutines, EndOfFrameResumesInTheSameFrameAfterRendering) {
    bool renderedFirst = false;
    // Starting the routine from inside the render hook puts its start in the middle of a frame.
    // The check for zero steps lets only the first render start one. The hook holds renderedFirst
    // by reference, so frames may run only while this test body is active.
    world.runtime.hooks().render = [&](Runtime&) {
        if (waiter->steps == 0) {
            waiter->startRoutine(waiter->waitFor(WaitKind::EndOfFrame, 0.0));
            renderedFirst = waiter->steps == 1;
        }
    };
    world.frames(1);
    EXPECT_TRUE(renderedFirst);
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_EQ(waiter->resumedOnFrame, 1);
}

// Ten frames end the first 1 s wait. The 3 s hidden and the 3 s shown again are each longer than
// the second wait, so a routine that was merely paused would reach 2.
TEST_F(RuntimeRoutines, HidingTheOwnerStopsItsRoutinesForGood) {
    waiter->startRoutine(waiter->twoWaits());
    world.frames(10);
    EXPECT_EQ(waiter->steps, 1);
    waiter->gameObject().hide();
    world.frames(30);
    waiter->gameObject().show();
    world.frames(30);
    EXPECT_EQ(waiter->steps, 1);
}

TEST_F(RuntimeRoutines, DisablingTheOwnerLetsItsRoutinesRun) {
    waiter->startRoutine(waiter->twoWaits());
    waiter->setEnabled(false);
    // 20 frames are 2.0 s, just enough for both waits.
    world.frames(20);
    EXPECT_EQ(waiter->steps, 2);
}

TEST_F(RuntimeRoutines, DestroyingTheOwnerEndsItsRoutinesSafely) {
    waiter->startRoutine(waiter->twoWaits());
    // The waiter may be gone once frames run, so nothing reads its steps afterwards; the test
    // passes by getting through the frames.
    world.runtime.destroy(waiter->gameObject());
    world.frames(30);  // must not resume a routine of a destroyed component
    SUCCEED();
}

TEST_F(RuntimeRoutines, ScheduledCallsFollowScaledTime) {
    int once = 0;
    int repeated = 0;
    waiter->invoke([&] { ++once; }, 1.0);
    waiter->invokeRepeating([&] { ++repeated; }, 0.5, 1.0);
    world.frames(25);  // 2.5 s: once at 1.0, repeats at 0.5, 1.5, 2.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    world.runtime.setTimeScale(0.0f);
    world.frames(50);
    EXPECT_EQ(repeated, 3);
    // Cancelled while time is still frozen, so no repeat can come due in between. At scale 1 the
    // next 50 frames are 5 s, which would otherwise add five more calls.
    waiter->cancelInvokes();
    world.runtime.setTimeScale(1.0f);
    world.frames(50);
    EXPECT_EQ(repeated, 3);
}

// Ten frames of 0.1 s at scale 0.5 give 0.5 s of scaled time and 1.0 s of real time. The 5 s stall
// then counts in full towards the real clock, 1.0 + 5.0 = 6.0, while the unscaled delta is cut to
// a third of a second. The tolerances absorb the rounding of repeated 0.1 steps.
TEST(RuntimeClocks, ScaledTimeFollowsTheScaleAndTheFixedStepFollowsScaledTime) {
    testing::TestWorld world(0.1);
    world.runtime.setTimeScale(0.5f);
    world.frames(10);
    EXPECT_NEAR(world.runtime.time().time, 0.5, 1e-9);
    EXPECT_NEAR(world.runtime.time().realtimeSinceStartup, 1.0, 1e-9);
    world.runtime.runFrame(5.0);  // a stall: the real frame time is clamped for scaled time
    EXPECT_NEAR(world.runtime.time().unscaledDeltaTime, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(world.runtime.time().realtimeSinceStartup, 6.0, 1e-9);
}

}  // namespace
}  // namespace qf

// The adaptive resolution's controller on sequences of frame times (steady over, steady
// under, spikes, alternating around the budget, recovery, and frames that cost fixed work
// plus pixels at the scale drawn), and its stored switch and scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/memory_store.hpp"
#include "host/desktop/adaptive_resolution.hpp"
#include "host/desktop/adaptive_view_scale.hpp"
#include "state/stored_keys.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Every case is judged against this limit of about 16.67 ms, so a steady 16.0 is just under it and
// 16.8 just over.
constexpr double kBudget = 1.0 / 60.0;
constexpr double kMs = 1e-3;

/// The frame time of frame `i`, seconds, drawn at `scale`.
using FrameTimes = std::function<double(int i, float scale)>;

/// What the scale did over a run.
struct ScaleRun {
    // The controller's scale after the last frame of the run, whether or not that frame took a
    // step.
    float last = 1.0f;
    int downs = 0;
    int ups = 0;
    int reversals = 0;  // a step against the direction of the step before it
    int lateChanges = 0;  // steps in the second half of the run
};

// Closes the loop between controller and frame times: each time is computed at the scale the
// controller held before that frame, so a step changes what the next frame costs. The controller
// belongs to the caller and keeps its state, so a second call carries on where the first stopped,
// while the counts start again from zero.
ScaleRun run(AdaptiveResolution& controller, int frames, const FrameTimes& times) {
    ScaleRun out;
    int direction = 0;
    for (int i = 0; i < frames; ++i) {
        const float before = controller.scale();
        // A true result means the scale has just changed. Other frames leave the direction alone,
        // so two steps are compared however many frames lie between them.
        if (!controller.observe(times(i, before), kBudget)) continue;
        const int now = controller.scale() < before ? -1 : 1;
        (now < 0 ? out.downs : out.ups) += 1;
        out.lateChanges += i >= frames / 2 ? 1 : 0;
        // The direction is 0 until the first step, which therefore never counts as a reversal.
        // Down, down, up, up counts one.
        out.reversals += direction != 0 && now != direction ? 1 : 0;
        direction = now;
    }
    out.last = controller.scale();
    return out;
}

// The scale is ignored, so a step never makes these frames cheaper or dearer.
FrameTimes steady(double ms) {
    return [ms](int, float) { return ms * kMs; };
}

/// Fixed work plus pixel work that grows with the drawn area, with seeded noise of +-`noise` ms.
FrameTimes drawn(double fixedMs, double fullPixelsMs, double noiseMs = 0.0, unsigned seed = 7) {
    // The generator is shared because a std::function may be copied and its closure is const here:
    // a generator held by value could not advance. Copies of one FrameTimes therefore continue a
    // single random sequence. The fixed default seed keeps runs repeatable.
    auto random = std::make_shared<std::mt19937>(seed);
    return [=](int, float scale) {
        std::uniform_real_distribution<double> jitter(-noiseMs, noiseMs);
        // Pixel cost follows the area, hence the square. With 2 ms fixed and 60 ms of pixels, full
        // scale costs 62 ms and half scale 2 + 15 = 17 ms. Without noise the generator is not
        // touched.
        return (fixedMs + fullPixelsMs * scale * scale + (noiseMs > 0.0 ? jitter(*random) : 0.0)) * kMs;
    };
}

TEST(AdaptiveResolution, StepsOnlyWhenFramesStayOverOrUnderTheBudget) {
    struct Case {
        const char* name;
        float start;
        int frames;
        FrameTimes times;
        float last;
        int downs, ups;
    };
    // The first case costs 17 ms even at 0.5, still over the budget, so only the floor stops it
    // after five steps of 0.1. The alternating cases average 16 ms although every other frame, at
    // 19 ms, is over.
    const Case cases[] = {
        {"pixel-bound and over: down step by step to the floor and no further", 1.0f, 2000, drawn(2.0, 60.0), 0.5f,
         5, 0},
        {"steady under with headroom at full: nothing to do", 1.0f, 2000, steady(8.0), 1.0f, 0, 0},
        {"just under the budget: no step either way", 0.7f, 2000, steady(16.0), 0.7f, 0, 0},
        {"a single long frame (a load) among good ones", 1.0f, 600,
         [](int i, float) { return (i == 100 ? 900.0 : 12.0) * kMs; }, 1.0f, 0, 0},
        {"a burst of three slow frames", 1.0f, 600,
         [](int i, float) { return (i >= 100 && i < 103 ? 200.0 : 12.0) * kMs; }, 1.0f, 0, 0},
        {"alternating around the budget, under on average", 1.0f, 3000,
         [](int i, float) { return (i % 2 == 0 ? 13.0 : 19.0) * kMs; }, 1.0f, 0, 0},
        {"alternating around the budget at a lowered scale", 0.7f, 3000,
         [](int i, float) { return (i % 2 == 0 ? 13.0 : 19.0) * kMs; }, 0.7f, 0, 0},
        {"over for less than the wait: no step", 1.0f, 400,
         [](int i, float) { return (i < 20 ? 25.0 : 12.0) * kMs; }, 1.0f, 0, 0},
        {"clear headroom at the floor: back up to full", 0.5f, 3000, steady(4.0), 1.0f, 0, 5},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so no average or wait carries over from the one before.
        AdaptiveResolution controller(c.start);
        const ScaleRun result = run(controller, c.frames, c.times);
        EXPECT_FLOAT_EQ(result.last, c.last) << c.name;
        // The final scale alone would not show a step down that was later taken back; the counts
        // do.
        EXPECT_EQ(result.downs, c.downs) << c.name;
        EXPECT_EQ(result.ups, c.ups) << c.name;
    }
}

TEST(AdaptiveResolution, AStepDownThatSavesNothingIsTakenBackAndTriedLessAndLessOften) {
    // Over the budget whatever the scale: the game's own work, not pixels.
    AdaptiveResolution controller;
    std::vector<int> trials;  // the frames where a step down was taken
    for (int i = 0; i < 8000; ++i) {
        const float before = controller.scale();
        // The controller must observe first, since that call moves the scale. Steps back up also
        // return true, and the comparison leaves them out.
        if (controller.observe(0.025, kBudget) && controller.scale() < before) trials.push_back(i);
        EXPECT_GE(controller.scale(), 0.9f - 1e-4f) << "frame " << i << ": never more than one step below full";
    }
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    // The loop below compares two neighbouring gaps, which takes three trials. Trials at frames
    // 100, 400 and 1000, say, would give gaps of 300 and 600 and pass.
    ASSERT_GE(trials.size(), 3u);
    for (std::size_t k = 2; k < trials.size(); ++k) {
        EXPECT_GT(trials[k] - trials[k - 1], trials[k - 1] - trials[k - 2]) << "the wait between trials grows";
    }

    // A hitch just before the step (the level's first frames) does not make it look like a gain.
    AdaptiveResolution hitched;
    // These times are in seconds: one frame of 900 ms among frames of 25 ms. Were the hitch part
    // of the time before the step, 25 ms afterwards would pass for a saving and the scale would
    // stay at 0.9.
    const ScaleRun result = run(hitched, 200, [](int i, float) { return (i == 25 ? 0.9 : 0.025); });
    EXPECT_EQ(result.downs, 1);
    EXPECT_FLOAT_EQ(result.last, 1.0f);
}

TEST(AdaptiveResolution, SettlesWithoutOscillatingWhenTheScaleChangesTheFrameTime) {
    struct Case {
        const char* name;
        float start;
        FrameTimes times;
        float low, high;  // where it must settle
        bool clearGains;  // every step down saves far more than the least gain: no trial fails
    };
    // The mostly fixed case costs 18 ms at full, 16.56 at 0.8 and 15.96 at 0.7, so several resting
    // places are acceptable. The case over at the floor still costs 22 ms there, and the light one
    // only 10 ms at full.
    const Case cases[] = {
        // 4 + 20 s^2 ms: 0.8 gives 16.8 (over), 0.7 gives 13.8; 0.8 is never tried again.
        {"pixel-bound, from full", 1.0f, drawn(4.0, 20.0), 0.7f, 0.7f, true},
        {"pixel-bound with noise", 1.0f, drawn(4.0, 20.0, 3.0), 0.6f, 0.7f, true},
        {"pixel-bound, from the floor", 0.5f, drawn(4.0, 20.0, 3.0), 0.6f, 0.7f, true},
        // 14 + 4 s^2 ms: each step saves about 4%, within the noise of the least gain.
        {"mostly fixed work, a little over at full", 1.0f, drawn(14.0, 4.0, 2.0), 0.7f, 1.0f, false},
        {"over even at the floor", 1.0f, drawn(20.0, 8.0, 2.0), 0.5f, 0.8f, false},
        {"light everywhere", 0.5f, drawn(2.0, 8.0, 1.0), 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        AdaptiveResolution controller(c.start);
        const ScaleRun result = run(controller, 20000, c.times);
        const std::string what = std::string(c.name) + ": " + std::to_string(result.downs) + " down, " +
                                 std::to_string(result.ups) + " up";
        // Elsewhere a step down may save too little and be taken back, which is a legitimate
        // reversal.
        if (c.clearGains) {
            EXPECT_EQ(result.reversals, 0) << what;
        }
        // One failed trial is two changes, the step down and the step back.
        EXPECT_LE(result.lateChanges, 2) << what << ": at most one trial in the second half";
        EXPECT_GE(result.last, c.low - 1e-4f) << what;
        EXPECT_LE(result.last, c.high + 1e-4f) << what;
    }
}

TEST(AdaptiveResolution, RecoversOnceTheHeavyStretchEnds) {
    AdaptiveResolution controller;
    // At 0.6 these frames still cost 16.8 ms, just over the budget; at 0.5 they cost 13.5. That
    // brings the scale to the floor.
    const ScaleRun heavy = run(controller, 600, drawn(6.0, 30.0));
    EXPECT_FLOAT_EQ(heavy.last, 0.5f);
    // The same controller goes on from 0.5 with whatever it learned in the heavy stretch, and that
    // must not keep it from climbing back to full.
    const ScaleRun light = run(controller, 3000, steady(5.0));
    EXPECT_FLOAT_EQ(light.last, 1.0f);
    EXPECT_EQ(light.downs, 0);
}

TEST(AdaptiveResolution, ScalesLieOnStepsBetweenTheFloorAndFull) {
    const AdaptiveResolution controller;
    struct Case {
        float in, out;
    };
    const Case cases[] = {{1.0f, 1.0f},  {0.5f, 0.5f}, {0.73f, 0.7f}, {0.86f, 0.9f}, {0.2f, 0.5f},
                          {-3.0f, 0.5f}, {4.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    // Values go to the nearest tenth and are then held between 0.5 and 1; not-a-number gives full.
    // The tolerance is there because tenths such as 0.7 have no exact float.
    for (const Case& c : cases) EXPECT_NEAR(controller.snapped(c.in), c.out, 1e-5f) << c.in;
    AdaptiveResolution fed;
    for (double odd : {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        for (int i = 0; i < 100; ++i) EXPECT_FALSE(fed.observe(odd, kBudget));
    }
    // Exactly zero shows that no odd value entered the average; a single infinity or not-a-number
    // would have stayed in a running sum.
    EXPECT_EQ(fed.averageSeconds(), 0.0) << "odd frame times are not averaged";
}

TEST(AdaptiveViewScale, ReadsTheStoredSwitchAndScaleSafely) {
    struct Case {
        const char* name;
        int off;  // "AdaptiveResolutionOff" (0: not written)
        float scale;  // "AdaptiveResolutionScale" (0: not written)
        bool on;
        float frameScale;
        bool warned;
    };
    const Case cases[] = {
        {"a fresh install: on, at full", 0, 0.0f, true, 1.0f, false},
        {"the last run's scale", 0, 0.7f, true, 0.7f, false},
        {"switched off: full whatever was kept", 1, 0.6f, false, 1.0f, false},
        {"an odd switch stays on", 2, 0.0f, true, 1.0f, true},
        {"a scale below the floor", 0, 0.1f, true, 0.5f, true},
        {"a scale above full", 0, 3.5f, true, 1.0f, true},
        {"a negative scale", 0, -0.8f, true, 0.5f, true},
        {"not a number", 0, std::numeric_limits<float>::quiet_NaN(), true, 1.0f, true},
        {"between steps", 0, 0.77f, true, 0.8f, true},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.off != 0) store.setInt(keys::kAdaptiveResolutionOff, c.off);
        // Not-a-number compares unequal to zero, so that case is written to the store as well.
        if (c.scale != 0.0f) store.setFloat(keys::kAdaptiveResolutionScale, c.scale);
        testing::LogCapture log;
        AdaptiveViewScale view;
        // The scale is asked for before the switch is checked, because this is the call that hands
        // the view its store.
        EXPECT_NEAR(view.frameScale(store), c.frameScale, 1e-5f) << c.name;
        EXPECT_EQ(view.on(), c.on) << c.name;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warned ? 1 : 0) << c.name;
        view.frameScale(store);
        EXPECT_EQ(log.count(LogLevel::Warning), c.warned ? 1 : 0) << c.name << ": logged once, not every frame";
    }
}

TEST(AdaptiveViewScale, StoresEachNewScaleAndFollowsTheSwitchAtOnce) {
    MemoryStore store;
    AdaptiveViewScale view;
    // The frame limit keeps the test from hanging should the scale never reach the floor.
    for (int i = 0; i < 1000 && view.controller().scale() > 0.5f; ++i) {
        const float scale = view.frameScale(store);
        // The cost is 60 ms at full, 21.6 at 0.6 and 15 at 0.5, so each scale above the floor is
        // over the budget.
        view.frameDrawn(store, 0.06 * scale * scale, kBudget);  // pixels only
    }
    EXPECT_FLOAT_EQ(store.getFloat(keys::kAdaptiveResolutionScale), 0.5f);
    store.setInt(keys::kAdaptiveResolutionOff, 1);
    EXPECT_FLOAT_EQ(view.frameScale(store), 1.0f);
    // Frames of 1 ms would give ample reason to step up if they were counted.
    for (int i = 0; i < 2000; ++i) view.frameDrawn(store, 0.001, kBudget);
    EXPECT_FLOAT_EQ(view.controller().scale(), 0.5f) << "frames while switched off are not judged";
    store.setInt(keys::kAdaptiveResolutionOff, 0);
    EXPECT_FLOAT_EQ(view.frameScale(store), 0.5f) << "switched on again where it was";

    // A new view shares nothing with the first but the store, so the 0.5 can only come from the
    // stored key.
    AdaptiveViewScale nextRun;
    EXPECT_FLOAT_EQ(nextRun.frameScale(store), 0.5f) << "the next start begins at the kept scale";
}

}  // namespace
}  // namespace qf

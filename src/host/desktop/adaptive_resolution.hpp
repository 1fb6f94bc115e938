#pragma once
#include <array>
#include <cstddef>

// The scale at which the 3D view is drawn, chosen from measured frame times: one step down
// when frames have been over the budget for a while, one step up when they have had clear
// headroom for a while. Pure logic; the window's output feeds it and applies the scale.
//
// Hysteresis: a frame time is averaged (a spike counts as at most `spikeCap` budgets), a
// step down needs the average over the budget for `overFrames` frames running, a step up
// needs the average *grown by the extra pixels of the next step* (as if the whole frame were
// pixels) under `headroom` of the budget for `underFrames` frames running, and after every
// step `settleFrames` frames are not judged. A frame that costs fixed + pixels x scale^2 can
// therefore never step back down right after stepping up.
//
// A step down is a trial: when its settling ends, the median of the frames since the step
// must be `leastGain` below the median of the frames before it (medians, so that a spike
// on either side does not decide, and uncapped, so frames far over the budget still show
// what a step saves), or the step is taken back and no step below that scale is tried for `holdFrames` frames (doubled
// after each failed trial, up to `longestHold`). Frames bound by the game's own work, or by a
// stretch that costs more than the pixels it saves, so stay at full resolution.

namespace qf {

struct AdaptiveResolutionTuning {
    float floor = 0.5f;         ///< the lowest scale
    float step = 0.1f;          ///< scale change of one step (the scales are 1, 1 - step, ... floor)
    double smoothing = 0.1;     ///< weight of a new frame in the running average
    double spikeCap = 2.0;      ///< a frame counts as at most this many budgets
    int overFrames = 30;        ///< average over budget this many frames running: one step down
    int underFrames = 120;      ///< grown average under the headroom this many frames running: one step up
    double headroom = 0.85;     ///< share of the budget the grown average must stay under
    int settleFrames = 30;      ///< frames not judged after a step (a trial's medians take 30)
    double leastGain = 0.03;    ///< share of the frame time a step down must save to be kept
    int holdFrames = 600;       ///< after a step down that saved too little: frames before trying again
    int longestHold = 9600;     ///< the hold doubles after each failed trial up to this
};

class AdaptiveResolution {
public:
    /// Starts at `startScale` (put on the nearest step between the floor and 1).
    explicit AdaptiveResolution(float startScale = 1.0f, AdaptiveResolutionTuning tuning = {});

    /// One drawn frame took `seconds` against a budget of `budget` seconds; true when the
    /// scale changed. Non-finite or negative times and budgets are ignored.
    bool observe(double seconds, double budget);
    /// The scale to draw the next frame at: 1 is the window's resolution.
    float scale() const { return scale_; }
    /// The running average of frame times, seconds (0 before the first frame).
    double averageSeconds() const { return average_; }
    /// `scale` on the nearest step between the floor and 1 (a non-finite one is 1).
    float snapped(float scale) const;
    const AdaptiveResolutionTuning& tuning() const { return tuning_; }

private:
    bool change(float to);
    bool stepDown();
    bool judgeTrial();

    AdaptiveResolutionTuning tuning_;
    float scale_ = 1.0f;
    double average_ = 0.0;
    static constexpr std::size_t kRecent = 30;  // frames a trial's medians are taken over
    double recentMedian() const;
    std::array<double, kRecent> recent_{};  // the latest frame times, a ring
    std::size_t recentCount_ = 0;            // frames in it (up to kRecent)
    std::size_t recentNext_ = 0;
    bool averaging_ = false;  // the average holds at least one frame
    int over_ = 0;            // frames running with the average over budget
    int under_ = 0;           // frames running with clear headroom for the next step up
    int settling_ = 0;        // frames left before judging again
    float trialFrom_ = 0.0f;  // the scale before a step down not yet judged (0: none)
    double trialBefore_ = 0.0;  // the average when that step was taken
    float heldAt_ = 0.0f;     // no step below this scale while held_ > 0
    int held_ = 0;
    int hold_ = 0;            // the next hold's length
};

}  // namespace qf

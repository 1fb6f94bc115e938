#pragma once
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

namespace qf {

struct AdaptiveResolutionTuning {
    float floor = 0.5f;         ///< the lowest scale
    float step = 0.1f;          ///< scale change of one step (the scales are 1, 1 - step, ... floor)
    double smoothing = 0.1;     ///< weight of a new frame in the running average
    double spikeCap = 2.0;      ///< a frame counts as at most this many budgets
    int overFrames = 30;        ///< average over budget this many frames running: one step down
    int underFrames = 120;      ///< grown average under the headroom this many frames running: one step up
    double headroom = 0.85;     ///< share of the budget the grown average must stay under
    int settleFrames = 30;      ///< frames not judged after a step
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

    AdaptiveResolutionTuning tuning_;
    float scale_ = 1.0f;
    double average_ = 0.0;
    bool averaging_ = false;  // the average holds at least one frame
    int over_ = 0;            // frames running with the average over budget
    int under_ = 0;           // frames running with clear headroom for the next step up
    int settling_ = 0;        // frames left before judging again
};

}  // namespace qf

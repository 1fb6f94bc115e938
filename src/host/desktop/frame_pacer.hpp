#pragma once
// Keeps the window's loop at the frame rate the game asks for, and measures real frame time.
#include <chrono>

namespace qf {

class FramePacer {
public:
    /// The frame rate used when the game asks for the platform default (-1) and vertical
    /// sync is off: a phone's usual refresh.
    static constexpr int kDefaultFrameRate = 60;

    FramePacer();
    /// Waits until the next frame is due for `targetFrameRate` (ignored while vertical sync
    /// paces the loop), then returns the real seconds since the last call.
    double nextFrame(int targetFrameRate, bool vsyncPaces);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace qf

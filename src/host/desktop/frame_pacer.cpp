// Frame pacing by sleeping to the next due time.
#include "host/desktop/frame_pacer.hpp"

#include <thread>

namespace qf {

// Sleeps until one frame period after the previous call unless vertical sync paces the loop, then
// returns the time measured, waiting included.
FramePacer::FramePacer() : last_(Clock::now()) {}

double FramePacer::nextFrame(int targetFrameRate, bool vsyncPaces) {
    if (!vsyncPaces) {
        const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // After a slow frame the due time is already past, and this returns at once.
        std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace qf

#pragma once
// A scope whose wall-clock time is added to a share of the frame profile.
#include <chrono>

namespace qf {

/// Adds the seconds its scope lasts to `into` when `on` and no other timed scope is open
/// (`busy`), so nested work counts once, in the outermost share. Off, it costs a test.
class ProfileScope {
public:
    ProfileScope(bool& busy, bool on, double& into) : busy_(busy), into_(on && !busy ? &into : nullptr) {
        if (into_ == nullptr) return;
        busy_ = true;
        start_ = std::chrono::steady_clock::now();
    }
    ~ProfileScope() {
        if (into_ == nullptr) return;
        *into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        busy_ = false;
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    bool& busy_;
    double* into_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace qf

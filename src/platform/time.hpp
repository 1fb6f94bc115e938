#pragma once
// The two clocks. Scaled time follows the shared time scale; real time does not.

namespace qf {

/// Time of the current frame, as every component reads it.
struct FrameTime {
    float timeScale = 1.0f;            ///< shared: pauses set 0, the last bullet 0.0001
    double deltaTime = 0.0;            ///< scaled frame time (s) = real frame time x scale
    double unscaledDeltaTime = 0.0;    ///< real frame time (s), clamped to maximumDeltaTime
    double time = 0.0;                 ///< scaled seconds since start
    double realtimeSinceStartup = 0.0; ///< real seconds since start
    double fixedDeltaTime = 0.02;      ///< fixed step in scaled seconds
    double maximumDeltaTime = 1.0 / 3.0;  ///< clamp of one real frame (s)
    long long frameCount = 0;          ///< frames begun since start
};

}  // namespace qf

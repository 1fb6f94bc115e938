#pragma once
// Keyframe curves: a value over time given by keys with tangents, as scene data writes them
// ("animationCurves" of the spin wheel: progress 0..1 to a fraction of the turn).
#include <vector>

namespace qf {

/// One key of a curve: its time, its value and the slopes into and out of it.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope (value per time) arriving at the key
    float outTangent = 0.0f;  ///< slope leaving it

    bool operator==(const CurveKey&) const = default;
};

/// A curve through its keys: cubic Hermite between neighbouring keys (the out tangent of
/// the one, the in tangent of the next), flat at the first and last value outside them.
struct AnimationCurve {
    std::vector<CurveKey> keys;  ///< in order of rising time; scene data checks it

    /// The curve's value at `time` (0 for a curve without keys).
    float evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;
};

}  // namespace qf

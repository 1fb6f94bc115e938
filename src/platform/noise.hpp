#pragma once
// Smooth noise of the engine, for effects that drift (a camera shake).

namespace qf {

/// 2D Perlin gradient noise at (x, y), in [0, 1]; 0.5 at every whole-numbered point, and
/// the same value for the same point in every run.
float perlinNoise(float x, float y);

}  // namespace qf

#pragma once
// A gentle, endless drift of an object (as a rule a camera) about where it started: a large
// slow wander plus a small fast tremble, each from its own walk through Perlin noise.
#include <optional>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// A value source walking diagonally through 2D Perlin noise.
class Noise {
public:
    /// `speed`: noise units walked per second of scaled time; `seed`: where the walk starts.
    Noise(float speed, Vec2 seed);
    /// Walks on by `deltaTime` scaled seconds and returns the noise there, in about -1..1.
    float Update(float deltaTime);

    Vec2 seed;
    float speed;
};

class CameraShake : public Component {
public:
    float bigRadius = 3.0f;    ///< amplitude of the slow wander, metres
    float bigSpeed = 0.5f;     ///< noise walked per second by the slow wander
    float smallRadius = 0.5f;  ///< amplitude of the fast tremble, metres
    float smallSpeed = 2.0f;   ///< noise walked per second by the fast tremble

    void start() override;
    /// Sets the world position to the start position plus this frame's offset in world X and Y.
    void update() override;
    static void reflect(TypeBuilder<CameraShake>& t);

private:
    Noise makeNoise(float speed);

    Vec3 initPos{0.0f};  ///< world position at start
    std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
};

}  // namespace qf

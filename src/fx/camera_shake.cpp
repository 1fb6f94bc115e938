// Camera shake: four independent noise walks, two per axis.
#include "fx/camera_shake.hpp"

#include "platform/noise.hpp"
#include "platform/world.hpp"

namespace qf {

Noise::Noise(float speed, Vec2 seed) : seed(seed), speed(speed) {}

float Noise::Update(float deltaTime) {
    // Both coordinates advance equally: speed 0.5 over 0.02 s adds 0.01 to each.
    seed += Vec2(1.0f, 1.0f) * speed * deltaTime;
    // Stretches noise of about 0..1 to -1..1, so 0.75 becomes 0.5.
    return 2.0f * perlinNoise(seed.x, seed.y) - 1.0f;
}

Noise CameraShake::makeNoise(float speed) {
    // Two statements fix the order of the draws; as function arguments their order would be
    // unspecified.
    const float x = world().random01();
    const float y = world().random01();
    return Noise(speed, Vec2(x, y));
}

// Must run before update(), which dereferences the four walks unchecked. Speeds are copied into
// the walks here, so later changes to them have no effect, while the radii are read each frame.
void CameraShake::start() {
    initPos = gameObject().worldPosition();
    noiseBigX = makeNoise(bigSpeed);
    noiseBigY = makeNoise(bigSpeed);
    noiseSmallX = makeNoise(smallSpeed);
    noiseSmallY = makeNoise(smallSpeed);
}

void CameraShake::update() {
    const auto dt = static_cast<float>(world().time().deltaTime);
    // This order of the four walks is part of the look: each draws on the same frame time.
    const float bigX = noiseBigX->Update(dt);
    const float smallX = noiseSmallX->Update(dt);
    const float bigY = noiseBigY->Update(dt);
    const float smallY = noiseSmallY->Update(dt);
    const Vec3 offset(bigX * bigRadius + smallX * smallRadius, bigY * bigRadius + smallY * smallRadius, 0.0f);
    // Added to the start position, not the current one, so offsets never pile up.
    gameObject().setWorldPosition(initPos + offset);
}

void CameraShake::reflect(TypeBuilder<CameraShake>& t) {
    t.field("bigRadius", &CameraShake::bigRadius)
        .field("bigSpeed", &CameraShake::bigSpeed)
        .field("smallRadius", &CameraShake::smallRadius)
        .field("smallSpeed", &CameraShake::smallSpeed)
        .field("initPos", &CameraShake::initPos);
}

}  // namespace qf

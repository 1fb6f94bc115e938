// The particle effect: births in a cone, flight under gravity, colour over life.
#include <algorithm>
#include <cmath>

#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
// Simulates particles as a list of world-space positions and velocities. onEnable() resets the
// list and counters, reseeds the generator and fires the burst. update() then ages and moves the
// particles, drops expired ones and only afterwards emits the births now due, so these start at
// age zero and first move in the next step. Colour is not stored: colorOf() works it out from the
// age.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color ParticleSystem::colorOf(const Particle& particle) const {
    // Age 0.5 of lifetime 2 gives 0.25; a lifetime of zero or less goes straight to the end
    // colour, without dividing.
    const float t = lifetime > 0.0f ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return mix(colorOr(startColor, Color{}), colorOr(endColor, Color{}), t);
}

float ParticleSystem::random01() {
    // xorshift32: cheap, repeatable, and apart from the world's stream.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::onEnable() {
    particles_.clear();
    emitting_ = 0.0f;
    owed_ = 0.0f;
    emitted_ = 0;
    // Depends on the handle index alone, so enabling the same component again replays the same
    // sequence.
    seed_ = handleId().index * 2654435761u + 1u;
    if (seed_ == 0) seed_ = 1;  // xorshift never leaves 0
    emit(burst);
}

void ParticleSystem::emit(int count) {
    const GameObject& object = gameObject();
    const Vec3 origin = object.worldPosition();
    const Quat facing = object.worldRotation();
    const float cone = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around +Z, even over the cap's area.
        const float cosTheta = 1.0f - random01() * (1.0f - std::cos(cone));
        // Rounding could push the difference just below zero, and the root would then be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random01() * 2.0f * glm::pi<float>();
        const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        const float jitter = 0.75f + 0.5f * random01();
        particles_.push_back({origin, facing * local * (speed * jitter), 0.0f});
        ++emitted_;
    }
}

void ParticleSystem::update() {
    const auto dt = static_cast<float>(world().time().deltaTime);
    // Written as a negation so that a NaN step returns too.
    if (!(dt > 0.0f)) return;
    const Vec3 fall = world().physics().gravity() * gravityScale * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    emitting_ += dt;
    if (duration > 0.0f && emitting_ > duration) return;
    // Fractions carry over: at rate 10 and a step of 0.0625, 0.625 is owed and nothing is born;
    // the next step reaches 1.25, giving one birth and leaving 0.25. Births refused by
    // maxParticles are not owed again.
    owed_ += std::max(rate, 0.0f) * dt;
    const int births = static_cast<int>(owed_);
    owed_ -= static_cast<float>(births);
    emit(births);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("burst", &ParticleSystem::burst)
        .field("rate", &ParticleSystem::rate)
        .field("duration", &ParticleSystem::duration)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("size", &ParticleSystem::size)
        .field("gravityScale", &ParticleSystem::gravityScale)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace qf

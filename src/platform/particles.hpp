#pragma once
// A simple particle effect: small billboards thrown from their object, each living a while,
// flying out in a cone, falling, and fading from one colour to another. The engine moves the
// particles; the desktop host draws them, the headless host only keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/render.hpp"

namespace qf {

/// Emits from its object's position along its +Z axis each time it is shown and enabled
/// ("showing the object starts the effect"); particles move in world space, in scaled time.
class ParticleSystem : public Component {
public:
    int burst = 12;             ///< particles thrown at once when it starts
    float rate = 30.0f;         ///< particles per second while it emits
    float duration = 1.0f;      ///< seconds of emission after each start; 0 or less: for ever
    float lifetime = 0.8f;      ///< seconds a particle lives
    float speed = 2.0f;         ///< metres per second at birth
    float spread = 25.0f;       ///< degrees: half-angle of the cone around +Z
    float size = 0.06f;         ///< billboard width, metres
    float gravityScale = 1.0f;  ///< times the physics world's gravity
    std::string startColor = "#B00A0AFF";  ///< at birth
    std::string endColor = "#5A000000";    ///< at the end of its life
    int maxParticles = 256;     ///< alive at once; births beyond wait

    /// One live particle, in world space.
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;  ///< seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// The particle's colour now: startColor to endColor over its life.
    Color colorOf(const Particle& particle) const;
    /// Particles born since the last start.
    int emitted() const { return emitted_; }

    void onEnable() override;
    void update() override;
    static void reflect(TypeBuilder<ParticleSystem>& t);

private:
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    float emitting_ = 0.0f;   // seconds since the start
    float owed_ = 0.0f;       // fraction of a particle the rate has built up
    int emitted_ = 0;
    std::uint32_t seed_ = 0;  // its own stream: the world's random stream stays the game's
};

}  // namespace qf

#pragma once
// A simple tap-to-damage target and its sender. `Damager` casts a ray from the main camera
// through the pointer on each primary-fire press and sends "GetDamage" with its power to
// the "Enemy"-tagged object hit; `EnemyHealth` takes the damage and shows "Death" once its
// health is gone, "Idle" before. `HealthSystem1` only holds a health of 20.
#include <string>

#include "platform/animation.hpp"
#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class EnemyHealth : public Component {
public:
    int Health = 0;      ///< scene data; "Death" from the frame it is 0 or less
    Ref<Animator> anim;  ///< its own animator, taken at start

    void start() override;
    /// Plays "Death" when Health <= 0, else "Idle" - only when that is not already the
    /// state playing, since a play starts the state from its beginning again.
    void update() override;
    /// Health := Health - damage (reached by the message "GetDamage").
    void GetDamage(int damage);

    static void reflect(TypeBuilder<EnemyHealth>& t);
};

class Damager : public Component {
public:
    int Power = 0;            ///< scene data: damage sent per hit
    std::string Shot;         ///< scene data: clip played on a hit
    Ref<AudioSource> source;  ///< plays Shot; its own audio source when scene data leaves it empty

    void start() override;
    /// On a primary-fire press: ray through the pointer; an "Enemy" hit gets "GetDamage".
    void update() override;

    static void reflect(TypeBuilder<Damager>& t);

private:
    bool firePressed() const;
};

class HealthSystem1 : public Component {
public:
    static constexpr int kStartHealth = 20;
    int health = 0;  ///< kStartHealth from start on

    void start() override { health = kStartHealth; }
    static void reflect(TypeBuilder<HealthSystem1>& t);
};

}  // namespace qf

#pragma once
// The last-bullet projectile. The weapon-hit hook makes a copy of it when the player hits
// the last enemy: the copy switches the normal view off, slows the game to a
// ten-thousandth, flies one unit a frame to the shared target, and on touching a "Flesh"
// collider deals a lethal hit. The enemy's death brings the time scale back to 1; three
// scaled seconds later the projectile restores the normal view and removes itself.
#include <string>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class GunFire : public Component {
public:
    /// The enemy to fly to, process-wide; written by the weapon-hit hook just before the
    /// copy is made, read every frame. Empty at start and once the target is gone.
    static inline Ref<GameObject> bulletTarget;

    static constexpr float kStepPerFrame = 1.0f;     ///< units moved per frame, whatever the time scale
    static constexpr float kSlowMotion = 0.0001f;    ///< time scale while flying
    static constexpr float kImpactDamage = 1000.0f;  ///< lethal for any enemy of the game
    static constexpr double kRemoveDelay = 3.0;      ///< scaled seconds from impact to removal

    Ref<GameObject> cameraMain;     ///< the normal view's camera object, found at start
    Ref<GameObject> bulletModel;    ///< scene data: the visible bullet, hidden on impact
    Ref<AudioSource> bulletshooter; ///< scene data: plays both sounds
    std::string shotsound;          ///< scene data: firing clip, played at start
    std::string clipshoot;          ///< scene data: impact clip
    bool once = false;              ///< the impact has been handled

    /// Normal view off (culling mask 0), firing sound, slow motion.
    void start() override;
    /// Moves toward the target by at most one unit.
    void update() override;
    /// The first "Flesh" collider gets the lethal hit; everything else passes through.
    void onTriggerEnter(Collider& other) override;
    /// Waits three scaled seconds, restores the normal view and removes the projectile.
    Routine waitDestroy();

    static void reflect(TypeBuilder<GunFire>& t);

private:
    void hitReceiver(GameObject& flesh);
    void setViewMask(int mask);
};

/// The point `maxStep` units from `from` toward `to`, or `to` when it is nearer.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);

}  // namespace qf

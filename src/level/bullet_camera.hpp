#pragma once
// Frames the last bullet's flight and the kill: the camera under the projectile sits behind
// and a little beside it on the line to the target and looks at the target, not along the
// projectile's path past it; it is pulled in front of anything between it and the target, so
// it never starts inside a wall. While it is on, the HUD, the play controls and the floating
// health bars fade out (their fade groups), and they come back when it goes.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class CanvasGroup;

/// Where the camera goes before any wall is counted: `distance` metres back from `bullet`
/// along the level line from the target, raised by `rise` and moved `side` to the right of
/// the view toward the target.
Vec3 framingPosition(Vec3 bullet, Vec3 target, float distance, float rise, float side);

class BulletCamera : public Component {
public:
    float distance = 2.6f;  ///< metres behind the projectile (the enemy whole in view at the impact)
    float rise = 0.35f;     ///< metres up
    float side = 0.6f;      ///< metres to the right
    float aimHeight = 0.4f; ///< metres above the target's origin the camera looks at (the chest)
    /// Faded out while on (a path the level does not hold is skipped); the floating health
    /// bars too, which follow the player's camera, not this one.
    std::vector<std::string> hudPaths{"/Canvas/Hud", "/Canvas/PlayerControls", "/Canvas/HealthbarRoot",
                                      "/Mission/Canvas/InGame", "/Mission/Canvas/Controls"};

    /// Fades the HUD out.
    void start() override;
    /// Places and turns the camera after the projectile moved.
    void lateUpdate() override;
    /// Fades the HUD back in.
    void onDestroy() override;
    static void reflect(TypeBuilder<BulletCamera>& t);

private:
    void fadeHud(float alpha);
    std::vector<Ref<CanvasGroup>> faded_;
};

}  // namespace qf

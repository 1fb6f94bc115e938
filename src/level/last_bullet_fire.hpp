#pragma once
// A second, switchable way to launch the last-bullet projectile: once every enemy of the
// level is dead and the stored switch "oneshot" is 1, a copy of the built-in bullet
// template is made at the main camera. No screen sets "oneshot", so by default it never
// launches.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LastBulletFire : public Component {
public:
    /// The built-in projectile resource "Bullet/Bullet" (folder Bullet, object Bullet) is
    /// the scene template "Bullet": an object name cannot hold '/'.
    static constexpr char kBulletTemplate[] = "Bullet";

    bool once = false;        ///< a launch is still allowed; true from start until it happens
    Ref<GameObject> spawner;  ///< where the copy is made: the main camera, found at start

    /// Arms the launch and takes the main camera as the spawner.
    void start() override;
    /// Launches once when the kill counter reaches the enemy total and "oneshot" is 1.
    void update() override;

    static void reflect(TypeBuilder<LastBulletFire>& t);

private:
    void launch();
};

}  // namespace qf

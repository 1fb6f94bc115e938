/*
 * Pushes the normal or zoomed field of view and the far clip distance onto a camera, on enable and
 * on setZoomed; values changed in between wait for the next of these.
 */
#include "platform/shooter_kit/camera_setup.hpp"

#include "platform/log.hpp"

namespace qf {

void CameraSetup::onEnable() { apply(); }

void CameraSetup::setZoomed(bool zoom) {
    zoomed = zoom;
    // While inactive, only the flag changes; onEnable applies it later.
    if (activeAndEnabled()) apply();
}

Camera* CameraSetup::camera() const {
    // A wired view wins over a camera on this object.
    if (Camera* wired = view.get()) return wired;
    return gameObject().getComponent<Camera>();
}

void CameraSetup::apply() {
    Camera* target = camera();
    if (target == nullptr) {
        log::warning("CameraSetup at {}: no camera to configure", gameObject().path());
        return;
    }
    target->fieldOfView = zoomed ? zoomFieldOfView : fieldOfView;
    target->farClipPlane = farClipPlane;
}

void CameraSetup::reflect(TypeBuilder<CameraSetup>& t) {
    t.field("view", &CameraSetup::view).field("fieldOfView", &CameraSetup::fieldOfView);
    t.field("zoomFieldOfView", &CameraSetup::zoomFieldOfView).field("farClipPlane", &CameraSetup::farClipPlane);
    t.field("zoomed", &CameraSetup::zoomed);
}

}  // namespace qf

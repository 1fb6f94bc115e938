// The free-look camera, the spinner and the per-layer draw distance.
#include "fx/camera_rigs.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

void FirstPersonCam::update() {
    const Input& input = world().input();
    // With speedH 2, an axis value of 0.5 adds one degree.
    yaw += speedH * input.axis(input_names::kMouseX);
    pitch -= speedV * input.axis(input_names::kMouseY);
    // Rebuilt from the two running angles, so roll stays zero and any rotation set elsewhere is
    // overwritten each frame.
    gameObject().setWorldRotation(eulerDegrees(Vec3(pitch, yaw, 0.0f)));
}

void FirstPersonCam::reflect(TypeBuilder<FirstPersonCam>& t) {
    t.field("speedH", &FirstPersonCam::speedH)
        .field("speedV", &FirstPersonCam::speedV)
        .field("yaw", &FirstPersonCam::yaw)
        .field("pitch", &FirstPersonCam::pitch);
}

void rotation::update() {
    // A frame of 0.02 s turns it by one degree.
    const float degrees = kDegreesPerSecond * static_cast<float>(world().time().deltaTime);
    Transform& local = gameObject().transform();
    // Multiplying on the right applies the turn in the object's own frame; the reverse order would
    // turn it about the parent's up axis.
    local.localRotation = local.localRotation * eulerDegrees(Vec3(0.0f, degrees, 0.0f));  // about its own up
}

void rotation::reflect(TypeBuilder<rotation>& /*t*/) {}

void CameraCulling::start() {
    Camera* camera = gameObject().getComponent<Camera>();
    if (camera == nullptr) {
        log::warning("{}: CameraCulling needs a Camera on the same object; it does nothing", gameObject().path());
        return;
    }
    std::vector<float> distances(layers::kCount, 0.0f);  // 0: the far plane holds
    distances[kLayer] = kDistance;
    // Replaces the whole list, so distances set earlier for other layers are lost.
    camera->layerCullDistances = std::move(distances);
}

void CameraCulling::reflect(TypeBuilder<CameraCulling>& /*t*/) {}

}  // namespace qf

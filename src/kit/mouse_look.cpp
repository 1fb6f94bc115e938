// MouseLook: turns the player about the up axis by "Mouse X" and pitches its camera by
// "Mouse Y", in degrees per unit of axis times the sensitivity. The look axes are deltas of
// the frame, so the turn does not scale with frame time; a paused world (time scale 0)
// does not turn.
#include <algorithm>

#include "platform/input.hpp"
#include "platform/kit_events.hpp"
#include "platform/shooter_kit/mouse_look.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {
// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothing = 0.2f;
}  // namespace

void MouseLook::update() {
    const FrameTime& time = world().time();
    const auto dt = static_cast<float>(time.deltaTime);
    // The first frame takes the frame time as it is, so the smoothed value is never a
    // stale zero while time runs.
    smoothDeltaTime = smoothDeltaTime <= 0.0f ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * kSmoothing;

    world().kitEvents().mouseLookFrame.raise(*this);
    if (time.timeScale <= 0.0f) return;

    const Input& input = world().input();
    const float yaw = input.axis(input_names::kMouseX) * sensitivity;
    Transform& body = gameObject().transform();
    body.localRotation = glm::normalize(glm::angleAxis(glm::radians(yaw), Vec3(0.0f, 1.0f, 0.0f)) * body.localRotation);

    pitch = std::clamp(pitch + input.axis(input_names::kMouseY) * sensitivity, minimumPitch, maximumPitch);
    if (GameObject* target = pitchTarget.get()) {
        // Pitching up turns +Z toward +Y, which is a negative turn about +X.
        target->transform().localRotation = glm::angleAxis(glm::radians(-pitch), Vec3(1.0f, 0.0f, 0.0f));
    }
}

void MouseLook::reflect(TypeBuilder<MouseLook>& t) {
    t.field("sensitivity", &MouseLook::sensitivity)
        .field("minimumPitch", &MouseLook::minimumPitch)
        .field("maximumPitch", &MouseLook::maximumPitch)
        .field("pitchTarget", &MouseLook::pitchTarget)
        .field("smoothDeltaTime", &MouseLook::smoothDeltaTime)
        .field("pitch", &MouseLook::pitch);
}

}  // namespace qf

/*
 * Adds the camera, dissolve and health bar components to a type registry, each under a fixed
 * string name.
 */
#include "fx/fx_types.hpp"

#include "fx/camera_rigs.hpp"
#include "fx/camera_shake.hpp"
#include "fx/dissolve_effects.hpp"
#include "fx/health_bar.hpp"
#include "fx/health_bar_event_handler.hpp"
#include "fx/healthbar_root.hpp"
#include "fx/improvised_occlusion_culling.hpp"

namespace qf {

// Carries the same thirteen pairs, in the same order, as the type part of registerFx, but adds no
// content rules. A change to either list has to be repeated in the other for them to stay equal.
void registerFxTypes(TypeRegistry& registry) {
    registry.add<ImprovisedOcclusionCulling>("ImprovisedOcclusionCulling");
    registry.add<CameraShake>("CameraShake");
    registry.add<DissolveAfterSeconds>("DissolveAfterSeconds");
    registry.add<DissolveOnClick>("DissolveOnClick");
    registry.add<DissolveOnContact>("DissolveOnContact");
    registry.add<DissolveOnSceneLoad>("DissolveOnSceneLoad");
    registry.add<DissolveRandomPattern>("DissolveRandomPattern");
    registry.add<FirstPersonCam>("FirstPersonCam");
    registry.add<rotation>("rotation");
    registry.add<CameraCulling>("CameraCulling");
    registry.add<HealthBar>("HealthBar");
    registry.add<HealthBarEventHandler>("HealthBarEventHandler");
    registry.add<HealthbarRoot>("HealthbarRoot");
}

}  // namespace qf

// The fx folder's component types and content rules.
#include "fx/fx_registration.hpp"

#include "fx/camera_rigs.hpp"
#include "fx/camera_shake.hpp"
#include "fx/dissolve_effects.hpp"
#include "fx/fx_content_rules.hpp"
#include "fx/health_bar.hpp"
#include "fx/health_bar_event_handler.hpp"
#include "fx/healthbar_root.hpp"
#include "fx/improvised_occlusion_culling.hpp"

namespace qf {

// The strings match the class names letter for letter, including the lower-case rotation.
// registerFxTypes holds the same thirteen pairs, so a component added, renamed or removed here
// needs the same change there for the two lists to agree.
void registerFx(Registration& into) {
    into.types.add<ImprovisedOcclusionCulling>("ImprovisedOcclusionCulling");
    into.types.add<CameraShake>("CameraShake");
    into.types.add<DissolveAfterSeconds>("DissolveAfterSeconds");
    into.types.add<DissolveOnClick>("DissolveOnClick");
    into.types.add<DissolveOnContact>("DissolveOnContact");
    into.types.add<DissolveOnSceneLoad>("DissolveOnSceneLoad");
    into.types.add<DissolveRandomPattern>("DissolveRandomPattern");
    into.types.add<FirstPersonCam>("FirstPersonCam");
    into.types.add<rotation>("rotation");
    into.types.add<CameraCulling>("CameraCulling");
    into.types.add<HealthBar>("HealthBar");
    into.types.add<HealthBarEventHandler>("HealthBarEventHandler");
    into.types.add<HealthbarRoot>("HealthbarRoot");
    // Component types go into one member of the registration and rules into another, so this call
    // does not touch the type list.
    addFxContentRules(into.rules);
}

}  // namespace qf

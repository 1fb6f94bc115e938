/*
 * Three independent start-up steps for a level's cameras: hiding the one the lighting rules out,
 * moving the main camera tag, and enabling a CameraSetup after a delay. A missing tag or component
 * is logged and the level carries on.
 */
#include "level/camera_selection.hpp"

#include "level/mission_tables.hpp"
#include "menu/screen_glue.hpp"
#include "platform/shooter_kit/camera_setup.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

bool retagFirst(World& world, const char* from, const char* to) {
    GameObject* tagged = world.findWithTag(from);
    if (tagged == nullptr) return false;
    tagged->setTag(to);
    return true;
}

void CameraSelection::start() {
    levelNumber = world().store().getInt(keys::kLevelCount);
    switch (mission::lighting(levelNumber)) {
        // Only the unwanted camera is hidden. The wanted one is not shown here, so the scene must
        // already have it on.
        case mission::Lighting::Day: setShown(nightCamera, false); break;
        case mission::Lighting::Night: setShown(dayCamera, false); break;
        case mission::Lighting::Either: break;
    }
}

void CameraSelection::reflect(TypeBuilder<CameraSelection>& t) {
    t.field("dayCamera", &CameraSelection::dayCamera).field("nightCamera", &CameraSelection::nightCamera);
    t.field("levelNumber", &CameraSelection::levelNumber);
}

void CameraSwitch::start() {
    // Parking has to come first: if the interface camera took the main tag earlier, two objects
    // would carry it and this search could park the wrong one.
    if (!retagFirst(world(), camera_tags::kMain, camera_tags::kParked)) {
        log::warning("CameraSwitch at {}: no object tagged \"MainCamera\" to park", gameObject().path());
    }
    if (!retagFirst(world(), camera_tags::kInterface, camera_tags::kMain)) {
        log::warning("CameraSwitch at {}: no object tagged \"UICam\" to make the main camera", gameObject().path());
    }
}

void CameraSwitch::reflect(TypeBuilder<CameraSwitch>&) {}

void CamWait::start() { startRoutine(enableSetup()); }

Routine CamWait::enableSetup() {
    co_await waitSeconds(kDelay);
    // Looked up after the wait, so the component only has to exist by then.
    CameraSetup* setup = gameObject().getComponent<CameraSetup>();
    if (setup == nullptr) {
        log::error("CamWait at {}: no CameraSetup on the same object to enable", gameObject().path());
        co_return;
    }
    setup->setEnabled(true);
}

void CamWait::reflect(TypeBuilder<CamWait>& t) { t.routine("enableSetup", &CamWait::enableSetup); }

}  // namespace qf

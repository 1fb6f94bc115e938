/*
 * Applies the frame rate once at start, so changing the field afterwards has no effect by itself.
 */
#include "menu/frame_cap.hpp"

#include "platform/services.hpp"
#include "platform/world.hpp"

namespace qf {

void FrameCap::start() {
    world().app().setVSyncCount(0);
    world().app().setTargetFrameRate(frameRate);
}

void FrameCap::reflect(TypeBuilder<FrameCap>& t) { t.field("frameRate", &FrameCap::frameRate); }

}  // namespace qf

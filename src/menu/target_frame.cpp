/*
 * Passes `rate` to the app once, at start; a later change of the field is not passed on.
 */
#include "menu/target_frame.hpp"

#include "platform/services.hpp"
#include "platform/world.hpp"

namespace qf {

void TargetFrame::start() {
    world().app().setVSyncCount(0);
    world().app().setTargetFrameRate(rate);
}

void TargetFrame::reflect(TypeBuilder<TargetFrame>& t) { t.field("rate", &TargetFrame::rate); }

}  // namespace qf

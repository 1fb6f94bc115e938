#include "level/panel_view.hpp"

#include "level/camera_selection.hpp"
#include "platform/world.hpp"

namespace qf {

void FarClipView::cover() {
    if (Camera* camera = camera_.get()) camera->farClipPlane = kCoveredFarClip;
}

void FarClipView::uncover() {
    if (Camera* camera = camera_.get()) camera->farClipPlane = kPlayFarClip;
}

// Both lookups take the first shown object with the tag, as every tag lookup does; the
// swap is done in the order the mission flow gives, so a second cover without an uncover
// parks the interface camera too, as the flow would.
void CameraTagSwap::cover() {
    retagFirst(world_, camera_tags::kMain, camera_tags::kParked);
    if (GameObject* ui = interfaceCamera_.get()) ui->setTag(camera_tags::kMain);
}

void CameraTagSwap::uncover() {
    retagFirst(world_, camera_tags::kParked, camera_tags::kMain);
    if (GameObject* ui = interfaceCamera_.get()) ui->setTag(camera_tags::kInterface);
}

}  // namespace qf

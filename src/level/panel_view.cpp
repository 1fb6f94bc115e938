#include "level/panel_view.hpp"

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
    if (GameObject* level = world_.findWithTag(kMainTag)) level->setTag(kParkedTag);
    if (GameObject* ui = interfaceCamera_.get()) ui->setTag(kMainTag);
}

void CameraTagSwap::uncover() {
    if (GameObject* level = world_.findWithTag(kParkedTag)) level->setTag(kMainTag);
    if (GameObject* ui = interfaceCamera_.get()) ui->setTag(kInterfaceTag);
}

}  // namespace qf

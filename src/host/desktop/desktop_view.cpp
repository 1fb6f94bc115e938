// One frame of the window: cameras first, then the UI with camera images in place.
#include "host/desktop/desktop_view.hpp"

#include "host/desktop/gl_api.hpp"

#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

bool DesktopView::init(const std::filesystem::path& fontDir, std::string& error) {
    return scene_.init(error) && ui_.init(fontDir, error) && scaled_.init(error);
}

void DesktopView::draw(const World& world, Vec2 framebuffer, float viewScale) {
    const bool mapFrame = frames_++ % kFramesPerMapDraw == 0;
    layout_.build(world, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
    if (viewScale < 1.0f && scaled_.begin(framebuffer, viewScale)) {
        scene_.renderCameras(world, scaled_.size());
        scaled_.present(framebuffer);
    } else {
        scene_.renderCameras(world, framebuffer);
    }
    drewWorld_ = scene_.lastStats().meshesDrawn > 0;
    glFlush();  // the renderer's threads draw the view while this one lays out the UI
    ui_.render(layout_, [&](const UiElement& element) {
        const GameObject* object = element.object.get();
        const Image* image = object != nullptr ? object->getComponent<Image>() : nullptr;
        const Camera* camera = image != nullptr ? scene_.gatheredCameraFor(*image) : nullptr;
        if (camera == nullptr) return false;
        if (!mapFrame && scene_.showLastPicture(*camera, element.rect)) return true;
        scene_.renderCameraInto(world, *camera, element.rect);
        return true;
    });
}

}  // namespace qf

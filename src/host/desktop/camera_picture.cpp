// The picture's target is made anew when the size changes.
#include "host/desktop/camera_picture.hpp"

#include "platform/log.hpp"

namespace qf {

// Saves the current draw framebuffer before anything can fail, so end() has a binding to restore
// even after a false return. The owner is cleared first and set again only once the target is
// bound, so a failed attempt leaves no owner for show() to match.
bool CameraPicture::begin(HandleId owner, int width, int height) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
    owner_ = HandleId{};
    if (failed_) return false;
    if (!target_.made() || width != target_.width() || height != target_.height()) {
        GLenum status = 0;
        if (!target_.make(width, height, GL_NEAREST, status)) {
            log::error("a camera's picture cannot be drawn offscreen (framebuffer status {:#x}); drawn on the screen",
                       status);
            failed_ = true;
            return false;
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.framebuffer());
    glViewport(0, 0, width, height);
    owner_ = owner;
    return true;
}

void CameraPicture::end() { glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_)); }

bool CameraPicture::show(HandleId owner, int x, int y, int width, int height) const {
    // A size mismatch is refused, not scaled, so the blit below copies pixel for pixel.
    if (!target_.made() || owner != owner_ || width != target_.width() || height != target_.height()) return false;
    GLint read = 0;
    // Only the read binding is changed and put back; the caller's draw framebuffer stays bound as
    // the destination.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    return true;
}

}  // namespace qf

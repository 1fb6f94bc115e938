#pragma once
// A camera's picture kept in a texture of its own, so that it can be shown again on the next
// frames without drawing the scene anew (the minimap is drawn at a lower rate than the view).
#include "host/desktop/gl_api.hpp"
#include "host/desktop/offscreen_target.hpp"

#include "platform/handle.hpp"

namespace qf {

class CameraPicture {
public:
    /// Starts drawing `owner`'s picture of `width` x `height` pixels: the picture's own
    /// framebuffer is bound, with a viewport over all of it. False (nothing bound, the
    /// picture forgotten) when the framebuffer cannot be made (logged the first time, not
    /// tried again): draw straight to the screen.
    bool begin(HandleId owner, int width, int height);
    /// Ends the drawing begin() started: the framebuffer bound before is bound again.
    void end();
    /// Copies the picture to (x, y) of the framebuffer bound now; false (nothing drawn) when
    /// the picture held is not `owner`'s at this size.
    bool show(HandleId owner, int x, int y, int width, int height) const;

private:
    OffscreenTarget target_;  // its GL objects go with it: destroy while the context is current
    HandleId owner_;
    GLint previous_ = 0;  // the draw framebuffer bound before begin()
    bool failed_ = false;
};

}  // namespace qf

#pragma once
// A framebuffer of one size with an RGBA colour texture and a depth buffer: what the scaled
// 3D view and a camera's kept picture are drawn into.
#include "host/desktop/gl_api.hpp"

namespace qf {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget() { release(); }  ///< the context must still be current
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Makes the target anew at `width` x `height`, its texture read through `filter`, and
    /// leaves the draw framebuffer bound as it was. False (nothing kept, `status` the driver's
    /// framebuffer status) when the driver cannot make it.
    bool make(GLsizei width, GLsizei height, GLint filter, GLenum& status);
    void release();
    bool made() const { return framebuffer_ != 0; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colour() const { return colour_; }  ///< the colour texture
    GLsizei width() const { return width_; }
    GLsizei height() const { return height_; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;  // renderbuffer
    GLsizei width_ = 0;
    GLsizei height_ = 0;
};

}  // namespace qf

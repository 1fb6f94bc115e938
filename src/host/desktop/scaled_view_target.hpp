#pragma once
// An offscreen colour and depth target the 3D view is drawn into at a fraction of the
// window's size, then stretched over the window with a linear filter (one full-screen
// triangle), so the UI drawn after it stays at the window's own resolution.
#include <string>

#include "host/desktop/gl_api.hpp"
#include "host/desktop/gl_program.hpp"
#include "host/desktop/offscreen_target.hpp"
#include "platform/math.hpp"

namespace qf {

class ScaledViewTarget {
public:
    ScaledViewTarget() = default;
    /// Frees the GL objects: destroy while the context of init() is current.
    ~ScaledViewTarget();
    ScaledViewTarget(const ScaledViewTarget&) = delete;
    ScaledViewTarget& operator=(const ScaledViewTarget&) = delete;

    /// Compiles the stretching program in the current GL context; false with `error` set.
    bool init(std::string& error);
    /// The target's size for a window of `full` pixels at `scale` (each side at least 1).
    static Vec2 sizeFor(Vec2 full, float scale);
    /// Binds the target, (re)made at sizeFor(full, scale), as the draw framebuffer; false
    /// (logged once, nothing bound) when the driver cannot make it: draw at full size then.
    bool begin(Vec2 full, float scale);
    /// Stretches the target over the framebuffer bound before begin(), `full` pixels, and
    /// binds that framebuffer again. Leaves blending, depth test and culling off, no program,
    /// vertex array or texture bound.
    void present(Vec2 full);
    /// The target's size in pixels (0 x 0 before the first begin).
    Vec2 size() const { return size_; }

private:
    bool remake(Vec2 size);
    void release();

    GlProgram program_;
    GLint viewUniform_ = -1;
    GLuint vertexArray_ = 0;  // empty: the triangle's corners come from the vertex index
    OffscreenTarget target_;
    GLint outer_ = 0;  // the framebuffer bound before begin()
    Vec2 size_{0.0f, 0.0f};
    bool failed_ = false;  // the driver refused a target once: logged, not tried again
};

}  // namespace qf

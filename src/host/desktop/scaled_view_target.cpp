// The 3D view's offscreen target and the pass that stretches it over the window.
#include "host/desktop/scaled_view_target.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log.hpp"

namespace qf {

namespace {

// One triangle twice the screen's size covers it; its texture coordinates run 0..1 on screen.
const char* const kVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The alpha left in the target is dropped, so the stretched picture is written opaque.
const char* const kFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uView, vUv).rgb, 1.0);
}
)";

}  // namespace

ScaledViewTarget::~ScaledViewTarget() {
    release();
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

// The vertex array is made once, even if init() runs again.
bool ScaledViewTarget::init(std::string& error) {
    if (!program_.build("scaled view", kVertex, kFragment, error)) return false;
    viewUniform_ = program_.uniform("uView");
    if (vertexArray_ == 0) glGenVertexArrays(1, &vertexArray_);
    return true;
}

// Whole pixels, so begin() can compare sizes exactly: 1920 x 1080 at 0.67 gives 1286 x 724.
Vec2 ScaledViewTarget::sizeFor(Vec2 full, float scale) {
    const auto side = [scale](float pixels) { return std::max(1.0f, std::round(pixels * scale)); };
    return {side(full.x), side(full.y)};
}

bool ScaledViewTarget::begin(Vec2 full, float scale) {
    if (failed_ || program_.id() == 0) return false;
    const Vec2 wanted = sizeFor(full, scale);
    // The GL objects are remade only when the rounded size changes; a tiny change of scale that
    // rounds to the same pixels costs nothing.
    if (wanted != size_ && !remake(wanted)) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
    return true;
}

// Needs a begin() that returned true before it, since that call saved outer_ and had the target
// drawn into.
void ScaledViewTarget::present(Vec2 full) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glViewport(0, 0, static_cast<GLsizei>(full.x), static_cast<GLsizei>(full.y));
    // Any of these left on by the scene could reject, clip or mix the covering triangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    program_.use();
    glUniform1i(viewUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.colour());
    // A core profile refuses to draw without a bound vertex array, even when no attribute is read.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// The old target goes first, so a failure leaves size_ at 0 x 0 rather than naming a target that
// is gone.
bool ScaledViewTarget::remake(Vec2 size) {
    release();
    const auto w = static_cast<GLsizei>(size.x);
    const auto h = static_cast<GLsizei>(size.y);
    GLenum status = 0;
    if (!target_.make(w, h, GL_LINEAR, status)) {
        log::warning("the 3D view's {}x{} target is not complete (status 0x{:x}): it is drawn at full resolution",
                     w, h, status);
        // begin() tests this before anything else, which keeps the warning and the attempt from
        // repeating each frame.
        failed_ = true;
        return false;
    }
    size_ = size;
    return true;
}

void ScaledViewTarget::release() {
    target_.release();
    size_ = Vec2(0.0f, 0.0f);
}

}  // namespace qf

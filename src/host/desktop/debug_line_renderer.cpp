// One-pixel lines for inspection, batched into one draw call per camera.
#include "host/desktop/debug_line_renderer.hpp"

#include <cstddef>

namespace qf {

namespace {

// The attribute locations 0 and 1 must match those set up in init, and the uniform's name the one
// looked up there. Line ends are taken as world positions, with no model matrix.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

DebugLineRenderer::~DebugLineRenderer() {
    // A name of 0 means init never created the object, so no GL call is made for it.
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool DebugLineRenderer::init(std::string& error) {
    // Built first, so a failed shader returns before any buffer is created.
    if (!program_.build("debug lines", kVertexShader, kFragmentShader, error)) return false;
    viewProjection_ = program_.uniform("uViewProjection");
    // Names from an earlier init are reused, so calling it again does not leak them.
    if (vertexArray_ == 0) glGenVertexArrays(1, &vertexArray_);
    if (buffer_ == 0) glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // Must be bound before the pointer calls below, which record the current array buffer in the
    // vertex array. A vertex is 7 floats, 28 bytes, with the colour at byte 12.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void DebugLineRenderer::draw(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection) {
    // A program id of 0 means there is no built shader to draw with.
    if (lines.empty() || program_.id() == 0) return;
    vertices_.clear();
    for (const DebugLine& line : lines) {
        const Color& c = line.color;
        vertices_.push_back(Vertex{{line.from.x, line.from.y, line.from.z}, {c.r, c.g, c.b, c.a}});
        vertices_.push_back(Vertex{{line.to.x, line.to.y, line.to.z}, {c.r, c.g, c.b, c.a}});
    }
    glEnable(GL_DEPTH_TEST);
    // Lines at the same depth as a surface still show. Blending is off, so alpha does not make a
    // line translucent.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, and the upload below writes to whatever
    // buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // The count is in vertices, two per line: 3 lines draw 6.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace qf

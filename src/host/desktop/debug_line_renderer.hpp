#pragma once
// Draws the world's debug lines (a development aid, such as the culling's rays) as one-pixel
// GL lines in their own colours, unlit, depth-tested against the scene just drawn.
#include <string>
#include <vector>

#include "host/desktop/gl_api.hpp"
#include <glm/mat4x4.hpp>

#include "host/desktop/gl_program.hpp"
#include "platform/render.hpp"

namespace qf {

class DebugLineRenderer {
public:
    DebugLineRenderer() = default;
    ~DebugLineRenderer();  ///< deletes its GL objects: the context must still be current
    DebugLineRenderer(const DebugLineRenderer&) = delete;
    DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

    /// Builds the shader and buffers in the current GL context; false with `error` set.
    bool init(std::string& error);
    /// Draws `lines` as seen through `viewProjection`; leaves no program or vertex array bound.
    void draw(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection);

private:
    struct Vertex {
        float position[3];
        float color[4];
    };
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::vector<Vertex> vertices_;  // this frame's, its capacity kept
};

}  // namespace qf

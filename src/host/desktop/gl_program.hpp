#pragma once
// Shader programs written once for OpenGL 3.3 core and OpenGL ES 3.0: the sources are the
// common subset of GLSL 3.30 and GLSL ES 3.00 and get their version line here.
#include <string>

#include "host/desktop/gl_api.hpp"

namespace qf {

/// A linked program; deletes itself. Empty (id 0) when compiling failed.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure the program stays empty and `error` holds the
    /// compiler's log, naming `name`.
    bool build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody,
               std::string& error);
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    /// The location of a uniform (-1 when the program has none of that name).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// The version line (and ES precision) for the current context: "#version 330 core" on
/// desktop OpenGL, "#version 300 es" on OpenGL ES.
std::string glslPreamble();

}  // namespace qf

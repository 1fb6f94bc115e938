// Compiling the shared-subset shaders for the context at hand.
#include "host/desktop/gl_program.hpp"

#include <utility>
#include <vector>

namespace qf {

namespace {
// The buffer holds at least one zeroed character, so an object with no log (length 0) yields an
// empty string and not a read past an empty vector.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 with `error` set and the failed shader already
// deleted. `error` is untouched on success.
GLuint compile(GLenum stage, const std::string& body, std::string& error) {
    // GLSL wants the version line before anything else, so `body` must not bring its own.
    const std::string source = glslPreamble() + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

std::string glslPreamble() {
    if (!isDesktopGl()) return "#version 300 es\nprecision highp float;\n";
    return "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

// The source is left at id 0, so its destructor does not delete the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_ != 0) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// A program built earlier survives a failed rebuild: `id_` changes only after the new one has
// linked.
bool GlProgram::build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody,
                      std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody, error);
    // The fragment stage is skipped once the vertex stage has failed, which keeps the vertex log
    // in `error`.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentBody, error) : 0;
    if (fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        error = name + ": " + error;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = name + ": link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace qf

/*
 * Builds GL programs from two shader sources and remembers where their uniforms are. Each source
 * is compiled behind the prelude, then both are linked; a failure at either step is logged and
 * leaves nothing allocated.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

const char* glslVersionLine() {
#if defined(__EMSCRIPTEN__)
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

const char* shaderPrelude() {
#if defined(__EMSCRIPTEN__)
    // ES has no default float precision in fragment stages and none for shadow
    // samplers; high precision everywhere keeps the desktop's results.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

namespace {
GLuint compile(GLenum type, const std::string& src, std::string_view name) {
    const GLuint s = glCreateShader(type);
    // GL joins the two strings, so the prelude's #version comes first, as GLSL demands.
    const char* text[2] = {shaderPrelude(), src.c_str()};
    glShaderSource(s, 2, text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so an empty log still prints as a terminated string.
        std::vector<char> msg(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log::error("GL: shader '", name, "' (", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   ") does not compile: ", msg.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(std::string_view name, const std::string& vertex, const std::string& fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are just flagged here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> msg(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, msg.data());
        log::error("GL: program '", name, "' does not link: ", msg.data());
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the name again.
        id_ = 0;
        return false;
    }
    return true;
}

// Needs a linked program. A missing uniform's -1 is cached too, and glUniform calls ignore that
// location.
GLint Program::loc(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint l = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, l);
    return l;
}

} // namespace engine::gl

#pragma once
// A linked GL program with its uniform locations looked up once.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/mat4.h"
#include "engine/render/gl/gl.h"

namespace engine::gl {

/// The lines every shader source starts with for the GL in use: the GLSL version
/// (3.30 core on the desktop, 3.00 ES in a browser) and, for ES, default precisions.
/// Program::build puts it in front of each stage, so sources carry no #version line
/// and one source serves both.
const char* shaderPrelude();
/// The GLSL version line alone, for code that writes its own shaders (the widget
/// backend).
const char* glslVersionLine();

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Compiles and links the stages (each after the shader prelude); on failure logs
    /// the compiler's message and returns false.
    bool build(std::string_view name, const std::string& vertex, const std::string& fragment);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    GLint loc(const char* uniform);

    void set(const char* u, float v) { glUniform1f(loc(u), v); }
    void set(const char* u, int v) { glUniform1i(loc(u), v); }
    void set(const char* u, Vec2 v) { glUniform2f(loc(u), v.x, v.y); }
    void set(const char* u, Vec3 v) { glUniform3f(loc(u), v.x, v.y, v.z); }
    void set(const char* u, Vec4 v) { glUniform4f(loc(u), v.x, v.y, v.z, v.w); }
    void set(const char* u, Color c) { glUniform4f(loc(u), c.r, c.g, c.b, c.a); }
    void set(const char* u, const Mat4& m) { glUniformMatrix4fv(loc(u), 1, GL_FALSE, m.m); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace engine::gl

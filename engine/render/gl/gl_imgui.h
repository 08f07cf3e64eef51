#pragma once
// The widget layer's drawing: the UI module owns the Dear ImGui context and builds
// the draw lists; the GL renderer draws them after the 3D scene with this small
// drawer of its own (one program, one vertex and one index buffer, a scissor rectangle
// per command). It sets every piece of GL state it needs and reads none back: a
// query of GL state is a synchronous round trip in a browser's WebGL, and the
// renderer sets its own state at the start of each pass anyway. Input never goes
// through ImGui: the engine's own path does.
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_program.h"

namespace engine::gl {

class WidgetDraw {
public:
    WidgetDraw() = default;
    WidgetDraw(const WidgetDraw&) = delete;
    WidgetDraw& operator=(const WidgetDraw&) = delete;
    ~WidgetDraw();

    /// Prepares the current ImGui context, if there is one, for this drawer (before the
    /// widget layer builds its lists, so that they may use more than 65536 vertices)
    /// and makes the program, buffers and font texture on first use.
    void prepare();
    /// Draws this frame's ImGui draw data into the bound framebuffer (as large as the
    /// widget layer's display); returns the draw calls made. Leaves blending and the
    /// scissor test off.
    int draw();

private:
    bool ensureGl();

    Program program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
    bool failed_ = false;
};

} // namespace engine::gl

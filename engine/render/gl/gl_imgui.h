#pragma once
// The widget layer's drawing: the UI module owns the Dear ImGui context and builds
// the draw lists; the GL renderer draws them after the 3D scene with ImGui's OpenGL 3
// backend. Input never goes through ImGui's SDL backend: the engine's own path does.
namespace engine::gl::imgui {

/// Initialises the OpenGL 3 backend for the current ImGui context once one exists
/// (again when the context changed) and makes its font texture. `context` and
/// `ready` are the renderer's record of what it set up.
void ensureReady(void*& context, bool& ready);
/// Draws this frame's ImGui draw data if there is any; returns the draw calls made.
int render(void*& context, bool& ready);
/// Releases the backend if its context is still the current one.
void shutdown(void*& context, bool& ready);

} // namespace engine::gl::imgui

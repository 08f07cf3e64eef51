#pragma once
// The lit programs' GLSL for what lies on a surface beyond its colour: detail maps with
// relief, ambient occlusion by boxes near the camera, and the fill light.
namespace engine::gl::shaders {

/// Uniforms and functions; the mesh fragment stage includes it after the common part.
const char* surfaceChunk();

} // namespace engine::gl::shaders

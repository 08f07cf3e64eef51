#pragma once
// GLSL sources of the backend's programs, without a #version line: Program::build
// puts the shader prelude (gl_program.h) in front, so each works on the desktop's
// GLSL 3.30 and on the browser's GLSL ES 3.00. Write new stages to that common set.
#include <string>

namespace engine::gl::shaders {

/// Mesh vertex stage shared by the lit, unlit and water programs (instanced).
std::string meshVertex();
/// `kind`: "LIT", "UNLIT", "WATER" or "TEXT" picks the fragment stage's path;
/// `detail` adds a surface detail map and `occlusion` the ambient occluders, each in a
/// program of its own, so that what has none pays nothing for them.
std::string meshFragment(const char* kind, bool detail = false, bool occlusion = false);
std::string shadowVertex();
std::string shadowFragment();
std::string fullscreenVertex();
std::string skyFragment();
std::string quadVertex();
std::string quadFragment();

} // namespace engine::gl::shaders

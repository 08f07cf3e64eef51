#pragma once
// GLSL 3.30 sources of the backend's programs.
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

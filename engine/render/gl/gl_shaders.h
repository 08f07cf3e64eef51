#pragma once
// GLSL 3.30 sources of the backend's programs.
#include <string>

namespace engine::gl::shaders {

/// Mesh vertex stage shared by the lit, unlit and water programs (instanced).
std::string meshVertex();
/// `kind`: "LIT", "UNLIT", "WATER" or "TEXT" picks the fragment stage's path.
std::string meshFragment(const char* kind);
std::string shadowVertex();
std::string shadowFragment();
std::string fullscreenVertex();
std::string skyFragment();
std::string quadVertex();
std::string quadFragment();

} // namespace engine::gl::shaders

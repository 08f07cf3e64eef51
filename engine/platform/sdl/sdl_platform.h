#pragma once
// The SDL2 window, its GL context and its devices (private to the platform).
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/platform_module.h"
#include "engine/render/gl/gl_surface.h"

namespace engine::sdl {

/// Opens the window and adds the device module to the engine (also registered as
/// engine::Window). Returns the surface the GL renderer draws on, or null with
/// `failure` saying why (nothing is logged).
std::unique_ptr<gl::Surface> installWindow(Engine& engine, const WindowOptions& options,
                                           WindowFailure& failure);

} // namespace engine::sdl

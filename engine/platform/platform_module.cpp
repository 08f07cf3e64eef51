/*
 * Sets an engine up with one of three renderers: GL in a window, GL offscreen, or the null one.
 * Each is added as a module and then registered as both Renderer and TextureBridge, so other code
 * can find it by interface. The GL paths first obtain a surface, then share one helper that takes
 * it over.
 */
#include "engine/platform/platform_module.h"

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/null_renderer.h"

namespace engine {

namespace {
/// Adds the GL renderer on a ready surface and registers it under its interfaces.
bool addGlRenderer(Engine& engine, std::unique_ptr<gl::Surface> surface) {
    auto renderer = std::make_unique<gl::GlRenderer>(std::move(surface));
    // Checked before the engine gets the renderer: on failure it is dropped here and no service is
    // registered.
    if (!renderer->ready()) return false;
    gl::GlRenderer& r = engine.addModule(std::move(renderer));
    engine.registerService<Renderer>(r);
    engine.registerService<TextureBridge>(r);
    return true;
}
} // namespace

bool installWindowRenderer(Engine& engine, const WindowOptions& options, WindowFailure* failure) {
    WindowFailure f;
    std::unique_ptr<gl::Surface> surface = sdl::installWindow(engine, options, f);
    if (surface && addGlRenderer(engine, std::move(surface))) return true;
    // An empty message means the window step gave no reason, as when a surface was made but the
    // renderer was not ready.
    if (f.message.empty())
        f.message = "the GL renderer could not start (see the GL messages above)";
    if (failure)
        *failure = std::move(f);
    else
        log::error("window: ", f.message);
    return false;
}

void installNullRenderer(Engine& engine) {
    NullRenderer& r = engine.addModule(std::make_unique<NullRenderer>());
    engine.registerService<Renderer>(r);
    engine.registerService<TextureBridge>(r);
}

bool installOffscreenRenderer(Engine& engine, int width, int height) {
    std::string error;
    std::unique_ptr<gl::Surface> surface = gl::createOffscreenSurface(width, height, &error);
    if (!surface) {
        log::error("renderer: no offscreen GL context: ", error);
        return false;
    }
    // Uses the surface's own size, and must run before the move below empties the pointer.
    engine.setScreenSize(surface->width(), surface->height());
    if (addGlRenderer(engine, std::move(surface))) return true;
    log::error("renderer: the GL renderer could not start (see the GL messages above)");
    return false;
}

bool installScreenshotRenderer(Engine& engine, const ScreenshotOptions& options) {
    // Without a renderer there is no picture to take, so the screenshot module is not added.
    if (!installOffscreenRenderer(engine, options.width, options.height)) return false;
    engine.addModule(std::make_unique<ScreenshotModule>(options));
    return true;
}

} // namespace engine

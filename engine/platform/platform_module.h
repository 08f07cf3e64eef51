#pragma once
// Installing the platform: a window with its devices and the GL renderer, the null
// renderer of headless runs, or an offscreen GL renderer (screenshots and tests).
// Exactly one renderer is installed per engine.
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screenshot.h"

namespace engine {

struct WindowOptions {
    std::string title = "Vellmora";
    /// Window size in screen points (the drawable may be larger on high-DPI screens).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// The mouse acts as finger 0 (phone-style input on a desktop): no mouse button
    /// events then.
    bool touch = false;
};

/// Why no window was opened.
struct WindowFailure {
    /// Nothing to show a window on: no display server could be reached (SDL's offscreen
    /// and dummy stand-ins, which it falls back to, do not count unless asked for by
    /// SDL_VIDEODRIVER).
    bool noDisplay = false;
    std::string message;
};

/// Opens the window (resizable, high-DPI aware, GL 3.3 core, F11 toggles fullscreen),
/// adds the device module and the GL renderer. Returns false when there is no display
/// or no GL 3.3: with `failure` given it says why and nothing is logged, else one log
/// line says so.
bool installWindowRenderer(Engine& engine, const WindowOptions& options = {},
                           WindowFailure* failure = nullptr);
/// The renderer of headless runs: keeps all render state, draws nothing, opens nothing.
void installNullRenderer(Engine& engine);
/// A GL renderer drawing into an offscreen framebuffer of `width` x `height` pixels
/// (software GL, no display needed). Returns false, after one log line, when no
/// offscreen context can be made. Sets the engine's screen size.
bool installOffscreenRenderer(Engine& engine, int width, int height);
/// An offscreen renderer plus the module that writes the PNG after the asked frames.
bool installScreenshotRenderer(Engine& engine, const ScreenshotOptions& options);

} // namespace engine

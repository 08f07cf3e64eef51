/*
 * Assembles an engine in a fixed sequence: configuration, widgets, the renderer for the asked
 * display, the simulation and sound modules, and last the game's scenes. The caller gets an engine
 * with scenes registered but none loaded, and must load one before stepping. If the display fails,
 * the half-built engine is destroyed on return and the caller gets null.
 */
#include "app/runtime.h"

#include "content/scene_parts.h"
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform_module.h"
#include "engine/ui/ui_module.h"

namespace app {

std::unique_ptr<engine::Engine> createRuntime(RuntimeOptions options, std::string* error) {
    engine::EngineConfig cfg;
    cfg.seed = options.seed;
    cfg.screenWidth = options.width;
    cfg.screenHeight = options.height;
    // The store has a single owner, so it is moved here, and again with cfg into the engine.
    cfg.store = std::move(options.store);
    cfg.input = options.input;
    auto engine = std::make_unique<engine::Engine>(std::move(cfg));

    // Widgets first: they own the context the renderer draws them with. Hook order
    // within a phase does not matter otherwise (input is polled before it is read, and
    // drawing happens after every overlay).
    engine::ui::installUi(*engine);
    switch (options.display) {
    case Display::Window: {
        engine::WindowOptions w;
        w.title = "Vellmora Market";
        w.width = options.width;
        w.height = options.height;
        w.touch = options.scheme == Vellmora::ControllerType::Mobile;
        engine::WindowFailure failure;
        // Returning null lets the unique_ptr destroy the engine along with the widgets already
        // installed. The reason is passed on only if the caller gave a string for it.
        if (!engine::installWindowRenderer(*engine, w, &failure)) {
            if (error) *error = failure.message;
            return nullptr;
        }
        break;
    }
    case Display::Headless:
        engine::installNullRenderer(*engine);
        break;
    case Display::Offscreen: {
        bool ok = false;
        // A path selects the renderer that also saves a picture after screenshotFrames; without
        // one the frames are only drawn offscreen. Both report failure through ok, so one check
        // serves the two.
        if (!options.screenshotPath.empty()) {
            engine::ScreenshotOptions s;
            s.path = options.screenshotPath;
            s.frames = options.screenshotFrames;
            s.width = options.width;
            s.height = options.height;
            ok = engine::installScreenshotRenderer(*engine, s);
        } else {
            ok = engine::installOffscreenRenderer(*engine, options.width, options.height);
        }
        if (!ok) {
            if (error) *error = "no offscreen GL context could be made";
            return nullptr;
        }
        break;
    }
    }
    engine::installPhysics(*engine);
    engine::installNavigation(*engine);
    engine::installAnimation(*engine);
    engine::installAudio(*engine, options.sound);

    // The control scheme reaches the scenes through these settings, so they are filled in before
    // registration.
    Vellmora::content::GameSettings settings;
    settings.controllerType = options.scheme;
    Vellmora::content::registerScenes(engine->scenes(), settings);
    return engine;
}

} // namespace app

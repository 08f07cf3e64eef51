#include "app/run.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device_save.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/screenshot.h"
#include "engine/save/preference_store.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 5.0;

int runHeadless(engine::Engine& engine, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
    return 0;
}

} // namespace

int run(const Options& options) {
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    const std::string savePath = (std::filesystem::path(dataDir) / "save.sqlite3").string();

    RuntimeOptions r;
    const bool screenshot = !options.screenshotPath.empty();
    r.display = screenshot ? Display::Offscreen : options.headless ? Display::Headless : Display::Window;
    r.scheme = options.touch ? Vellmora::ControllerType::Mobile : Vellmora::ControllerType::PC;
    r.seed = options.seedGiven ? options.seed : 1;
    r.width = options.width;
    r.height = options.height;
    r.sound = r.display == Display::Window;
    r.screenshotPath = options.screenshotPath;
    const std::int64_t frames =
        options.frames ? *options.frames
                       : static_cast<std::int64_t>(
                             (options.seconds ? *options.seconds : kDefaultHeadlessSeconds) * 60.0 + 0.5);
    r.screenshotFrames = static_cast<int>(std::min<std::int64_t>(frames, 1 << 30));
    r.store = engine::openDeviceSave(savePath);

    std::string error;
    std::unique_ptr<engine::Engine> engine = createRuntime(std::move(r), &error);
    if (!engine) {
        if (screenshot) {
            std::fprintf(stderr, "vellmora: cannot take a screenshot: %s\n", error.c_str());
            return 1;
        }
        std::printf("No display could be opened (%s): running the game headless.\n", error.c_str());
        RuntimeOptions h;
        h.display = Display::Headless;
        h.scheme = options.touch ? Vellmora::ControllerType::Mobile : Vellmora::ControllerType::PC;
        h.seed = options.seedGiven ? options.seed : 1;
        h.width = options.width;
        h.height = options.height;
        h.store = engine::openDeviceSave(savePath);
        engine = createRuntime(std::move(h), &error);
        if (!engine) return 1;
        engine->scenes().loadImmediately(0);
        return runHeadless(*engine, frames);
    }
    engine->scenes().loadImmediately(0);
    if (screenshot) {
        runHeadless(*engine, frames + 1);
        const auto* shot = engine->service<engine::ScreenshotModule>();
        if (!shot || !shot->succeeded()) {
            std::fprintf(stderr, "vellmora: the screenshot could not be written\n");
            return 1;
        }
        return 0;
    }
    if (options.headless) return runHeadless(*engine, frames);
    // A windowed run lasts until the window closes, or for the given length of game
    // time (tests of the real window use that).
    const bool limited = options.frames || options.seconds;
    engine::runFrameLoop(std::move(engine), limited ? static_cast<double>(frames) / 60.0 : 0.0);
    return 0;
}

} // namespace app

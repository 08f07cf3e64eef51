/*
 * Turns the parsed options into one way of running the game and the process exit code. run()
 * settles the save path, refuses a screenshot path that cannot be written, and hands self-playing
 * runs to the autopilot before any runtime is built. Otherwise createRuntime builds an engine, its
 * first scene is loaded, and a loop steps it: a fixed count of frames for headless and screenshot
 * runs, real time between frames for a window, or the browser's own frame calls on the web. When a
 * window cannot be opened, the run falls back to self-play.
 */
#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/autopilot/run_autopilot.h"
#include "app/output_file.h"
#include "app/runtime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device_save.h"
#include "engine/platform/screenshot.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/browser_loop.h"
#endif
#include "engine/save/preference_store.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 5.0;

/// The game playing itself: on the save in the data folder the player named, else on a
/// new game in memory, so that a player's own save is never played without being asked.
int runSelfPlaying(const Options& options, const std::string& savePath) {
    autopilot::AutopilotRun a;
    a.days = options.days.value_or(1);
    // Without a frame or second limit, maxFrames keeps the autopilot's own default.
    if (options.frames || options.seconds)
        a.maxFrames = runFrames(options, kDefaultHeadlessSeconds);
    a.scheme = options.touch ? Vellmora::ControllerType::Mobile : Vellmora::ControllerType::PC;
    // A fixed seed when none is given, so that runs without one start alike.
    a.seed = options.seedGiven ? options.seed : 1;
    // The test is on the folder the player named, not on savePath: run() fills savePath with the
    // default folder's file too, which must stay untouched here.
    if (!options.dataDir.empty()) {
        a.store = engine::openDeviceSave(savePath);
        a.saveName = savePath;
    }
    a.adFillRate = options.adFillRate;
    a.journalPath = options.journalPath;
    // The summary names what the game has not built yet; the log need not as well.
    engine::log::setLevel(engine::log::Level::Warning);
    return autopilot::runAutopilot(a, stdout);
}

std::string formatSeconds(double s) {
    char buf[32];
    // %.10g drops trailing zeros, so 5.0 reads "5" and 2.5 reads "2.5".
    std::snprintf(buf, sizeof buf, "%.10g", s);
    return buf;
}

// Steps without a measured time and without sleeping, so the run goes as fast as the machine
// allows. An early quit also gives exit code 0.
int runHeadless(engine::Engine& engine, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i)
        engine.step();
    return 0;
}

RuntimeOptions runtimeOptions(const Options& options, Display display, const std::string& save) {
    RuntimeOptions r;
    r.display = display;
    r.scheme = options.touch ? Vellmora::ControllerType::Mobile : Vellmora::ControllerType::PC;
    r.seed = options.seedGiven ? options.seed : 1;
    r.width = options.width;
    r.height = options.height;
    r.adFillRate = options.adFillRate;
    r.adLoadDelay = options.adLoadDelay;
    r.adFailLoads = options.adFailLoads;
    r.sound = display == Display::Window;
    // The store is opened for each display kind, headless and offscreen included. Ownership goes
    // with the options into createRuntime, so they can only be moved, not copied.
    r.store = engine::openDeviceSave(save);
    return r;
}

} // namespace

// Both limits are tested before a step: with frames = 3 the engine steps for frames 0, 1 and 2 and
// the loop then ends. When both limits are set, the first one reached wins.
int runWindowed(engine::Engine& engine, WindowLength length) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto last = start;
    for (std::int64_t frame = 0; !engine.quitRequested(); ++frame) {
        const auto now = clock::now();
        if (length.frames > 0 && frame >= length.frames) break;
        if (length.realSeconds > 0 &&
            std::chrono::duration<double>(now - start).count() >= length.realSeconds)
            break;
        // Measured from frame start to frame start, so it includes the sleep below. The first
        // frame gets a value close to zero.
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.step(dt);
        // Without vsync, keep to the target frame rate instead of spinning.
        const int fps = engine.clock().targetFrameRate();
        // At 60 frames a second a frame lasts about 16.7 ms: a step of 10 ms is followed by a
        // sleep of about 6.7 ms, a step of 20 ms by none. The end is counted from this frame's own
        // start, so a late frame is not made up for by shorter ones. A rate of zero or less means
        // no pacing.
        if (fps > 0) {
            const auto frameEnd = now + std::chrono::duration_cast<clock::duration>(
                                            std::chrono::duration<double>(1.0 / fps));
            if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    return 0;
}

int run(const Options& options) {
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    const std::string savePath = (std::filesystem::path(dataDir) / "save.sqlite3").string();
    const bool screenshot = !options.screenshotPath.empty();
    // Tested before anything is opened, so that a bad path fails at once and not after all the
    // frames have run.
    if (screenshot) {
        const std::string why = whyNotWritable(options.screenshotPath);
        if (!why.empty()) {
            std::fprintf(stderr, "vellmora: cannot write the screenshot to %s: %s\n",
                         options.screenshotPath.c_str(), why.c_str());
            return 1;
        }
    }

    if (playsItself(options)) return runSelfPlaying(options, savePath);

    const std::int64_t frames = runFrames(options, kDefaultHeadlessSeconds);
    // A screenshot takes precedence over the headless option, because the null renderer draws no
    // picture to save.
    const Display display = screenshot         ? Display::Offscreen
                            : options.headless ? Display::Headless
                                               : Display::Window;
    RuntimeOptions r = runtimeOptions(options, display, savePath);
    r.screenshotPath = options.screenshotPath;
    // frames is 64 bits wide and screenshotFrames an int; the cap of 1 << 30 keeps the cast in
    // range.
    r.screenshotFrames = static_cast<int>(std::min<std::int64_t>(frames, 1 << 30));

    std::string error;
    std::unique_ptr<engine::Engine> engine = createRuntime(std::move(r), &error);
    // A screenshot has no substitute, so this must come before the fall back to self-play below.
    if (!engine && screenshot) {
        std::fprintf(stderr, "vellmora: cannot take a screenshot: %s\n", error.c_str());
        return 1;
    }
    // Only a window gets here: createRuntime does not return null for the headless display, and a
    // failed offscreen one has left above. The message counts 60 frames to the second, so 300
    // frames read "for 5 s of game time".
    if (!engine) {
        // Without a display the game shows itself playing, in words.
        const std::string length =
            options.frames || options.seconds
                ? "for " + formatSeconds(static_cast<double>(frames) / 60.0) + " s of game time"
            : options.days && *options.days > 1
                ? "for " + std::to_string(*options.days) + " game days"
                : "for a game day";
        std::fprintf(stderr,
                     "vellmora: no window could be opened (%s): the game plays itself headless "
                     "instead %s, without a window or sound.\n",
                     error.c_str(), length.c_str());
        return runSelfPlaying(options, savePath);
    }
    // createRuntime only registers the scenes; the first must be loaded before any frame is
    // stepped.
    engine->scenes().loadImmediately(0);
    if (screenshot) {
        // One step more than the count asked for, so that the result is read after the last wanted
        // frame has passed.
        runHeadless(*engine, frames + 1);
        const auto* shot = engine->service<engine::ScreenshotModule>();
        if (!shot || !shot->succeeded()) {
            std::fprintf(stderr, "vellmora: the screenshot could not be written\n");
            return 1;
        }
        return 0;
    }
    if (options.headless) return runHeadless(*engine, frames);
#if defined(__EMSCRIPTEN__)
    // A page must never block: from here on the browser calls the frames.
    engine::web::runInBrowser(std::move(engine));
    // The engine has been moved away, so nothing after this point may use it.
    return 0;
#endif
    // Fields left at 0 set no limit. Seconds are real time here, whereas the headless path has
    // already turned them into frames.
    WindowLength length;
    if (options.frames) length.frames = *options.frames;
    if (options.seconds) length.realSeconds = *options.seconds;
    return runWindowed(*engine, length);
}

} // namespace app

#pragma once
// Builds an engine with everything the game runs on: a renderer (a window, the null
// renderer of headless runs, or an offscreen one for screenshots), physics,
// navigation, animation, sound and widgets; then registers the game's scenes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/save/preference_store.h"
#include "game/core/game_enums.h"

namespace app {

enum class Display { Window, Headless, Offscreen };

struct RuntimeOptions {
    Display display = Display::Headless;
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    std::uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    /// Real sound device (window runs) or the null device.
    bool sound = false;
    /// The save; a memory store when null.
    std::unique_ptr<engine::PreferenceStore> store;
    /// Extra input (tests and bots); may be null.
    std::shared_ptr<engine::InputSource> input;
    /// Offscreen runs: write a PNG of the last frame here after `screenshotFrames`.
    std::string screenshotPath;
    int screenshotFrames = 1;
};

/// Null when the asked display cannot be opened; `error` says why (a window's failure is
/// not logged, so that the caller says it once; an offscreen one is).
std::unique_ptr<engine::Engine> createRuntime(RuntimeOptions options, std::string* error = nullptr);

} // namespace app

#pragma once
#include <cstdint>

#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

/// Runs the game as the options ask (window, or headless for a set length).
/// Returns the process exit code.
int run(const Options& options);

/// How long a window stays open: until it is closed, for a number of frames, or for a
/// length of real time. Real time, not game time: a paused game stops the game clock
/// and would never end.
struct WindowLength {
    std::int64_t frames = 0; ///< 0: no frame limit
    double realSeconds = 0;  ///< 0: no time limit
};

/// Steps `engine` with the real time between frames, at most at its target frame rate,
/// until it asks to quit or `length` is over. Returns the process exit code.
int runWindowed(engine::Engine& engine, WindowLength length);

} // namespace app

#pragma once
#include "app/options.h"

namespace app {

/// Runs the game as the options ask (window, or headless for a set length).
/// Returns the process exit code.
int run(const Options& options);

} // namespace app

#pragma once
// The game's frames in a browser page, which must never block: the browser calls one
// engine frame per animation frame, with the real time between frames.
#include <memory>

#include "engine/core/engine.h"

namespace engine::web {

/// Hands `engine` to the browser's animation-frame callback and returns at once; the
/// page keeps the game running after main() has returned. When the game asks to quit
/// the loop ends, the engine is destroyed (which saves) and the page is told
/// (Module.onGameEnded).
void runInBrowser(std::unique_ptr<Engine> engine);

} // namespace engine::web

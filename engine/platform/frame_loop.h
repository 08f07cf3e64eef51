#pragma once
// The loop of a windowed run: one engine frame per displayed frame, with the real
// time between frames.
#include <memory>

#include "engine/core/engine.h"

namespace engine {

/// Steps `engine` until it asks to quit, or until `limitSeconds` of game time have
/// passed when that is above 0, then destroys it (which saves).
///
/// On the desktop this returns when the run is over; without vsync it keeps to the
/// target frame rate instead of spinning. A browser page must never block, so there
/// the engine moves into the browser's animation-frame callback, this returns at
/// once, and the page keeps the game running after main() has returned.
void runFrameLoop(std::unique_ptr<Engine> engine, double limitSeconds);

} // namespace engine

#pragma once
// Adds the animation module to an engine.
namespace engine {

class Engine;

/// Clip players, animators and procedural rigs move after every update on scaled game
/// time (see AnimationSystem).
void installAnimation(Engine& engine);

} // namespace engine

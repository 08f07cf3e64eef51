/*
 * Adds one AnimationSystem to the engine as a module; a repeat call logs a warning and changes
 * nothing.
 */
#include "engine/animation/animation_module.h"

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"

namespace engine {

void installAnimation(Engine& engine) {
    if (engine.service<AnimationSystem>()) {
        log::warn("animation: already installed");
        return;
    }
    engine.addModule(std::make_unique<AnimationSystem>());
}

} // namespace engine

/*
 * Keeps the volume in the settings of the current engine, so both calls go through
 * Engine::current().
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
struct Listener {
    float volume = 1.0f;
};
Listener& listener() {
    return Engine::current().settings<Listener>();
}
} // namespace

void AudioListener::setVolume(float volume) {
    // Tested before the clamp, because std::clamp would let NaN through.
    if (!std::isfinite(volume)) {
        log::warn("audio listener: refused a non-finite volume");
        return;
    }
    listener().volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioListener::volume() {
    return listener().volume;
}

} // namespace engine

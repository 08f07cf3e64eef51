#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
std::atomic<float> g_volume{1.0f};
}

void AudioListener::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::warn("audio listener: refused a non-finite volume");
        return;
    }
    g_volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioListener::volume() {
    return g_volume.load(std::memory_order_relaxed);
}

} // namespace engine

/*
 * Picks an output for the mix and hands it to a new AudioSystem that the engine then holds; a
 * second install leaves the first in place.
 */
#include "engine/audio/audio_module.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_audio_output.h"
#include "engine/core/log.h"

namespace engine {

void installAudio(Engine& engine, bool realDevice) {
    if (engine.service<AudioSystem>()) {
        log::warn("audio: already installed");
        return;
    }
    std::unique_ptr<AudioOutput> output;
    if (realDevice) {
        std::string error;
        output = sdl_audio::openDevice(error);
        if (!output) log::warn("audio: no sound device (", error, "); playing silently");
    }
    // Covers both no device requested and a device that failed to open.
    if (!output) output = makeNullAudioOutput();
    engine.addModule(std::make_unique<AudioSystem>(std::move(output)));
}

} // namespace engine

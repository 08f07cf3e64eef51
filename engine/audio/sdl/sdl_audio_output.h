#pragma once
// The SDL sound device (private to the audio module; no SDL types here).
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine::sdl_audio {

/// Opens the default playback device as float32 (stereo when it can), or returns null
/// with the reason in `error`.
std::unique_ptr<AudioOutput> openDevice(std::string& error);

} // namespace engine::sdl_audio

#pragma once
// Writes clips as 16-bit PCM WAV files for listening checks (never committed).
#include <string>

#include "engine/audio/audio_clip.h"

namespace testing_support {

/// True when the file was written completely.
bool writeWav(const std::string& path, const engine::AudioClip& clip);

} // namespace testing_support

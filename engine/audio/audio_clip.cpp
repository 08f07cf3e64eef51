/*
 * Cleans a clip's samples once, in the constructor, because they cannot be changed after the clip
 * is shared.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)),
      sampleRate_(sampleRate >= 1 ? sampleRate : kDefaultSampleRate) {
    std::size_t bad = 0;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    // Reported after the loop, so a buffer full of NaN logs one line instead of one per sample.
    if (bad > 0) log::warn("audio clip '", name_, "': ", bad, " non-finite samples set to 0");
}

AudioClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

} // namespace engine

/*
 * Joins the mixer to the output that plays it and keeps both in step with the game. Each frame,
 * afterInput() gives the output the frame's time, and endOfFrame() passes on the listener's volume
 * and collects ended voices.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : makeNullAudioOutput()), mixer_(output_->sampleRate()) {
    // The gain is set before the output starts, so the first mix already has the listener's
    // volume. The mixer needs the output's sample rate, so output_ must be initialised first.
    mixer_.setMasterGain(AudioListener::volume());
    output_->start(mixer_);
}

AudioSystem::~AudioSystem() {
    // The device thread must be gone before the mixer it reads.
    output_->stop();
    output_.reset();
}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<AudioSystem>() : nullptr;
}

void AudioSystem::capture(float* out, std::size_t frames, int channels) {
    if (!out || channels <= 0) return;
    if (output_->isDevice()) {
        log::warn("audio: capture() is for runs without a device; the device owns the stream");
        // Filled with silence so the caller never reads an unset buffer.
        std::fill(out, out + frames * static_cast<std::size_t>(channels), 0.0f);
        return;
    }
    mixer_.render(out, frames, channels);
}

void AudioSystem::afterInput() {
    const double dt = Engine::current().clock().deltaTime();
    withMixer([&](Mixer& m) { output_->frame(m, dt); });
}

void AudioSystem::endOfFrame() {
    withMixer([&](Mixer& m) {
        m.setMasterGain(AudioListener::volume());
        m.collect(released_);
    });
    released_.clear(); // the last owners of ended clips may free them here, outside the lock
}

} // namespace engine

/*
 * Turns calls on a component into edits and queries of the shared mixer, made inside withMixer.
 * main_.id names the main voice, with 0 for none, while owner() tags one-shots too, so volume
 * changes and disabling reach both kinds. Settings are stored here and copied into a voice when it
 * starts, so they can be set before anything plays. A clip that ends by itself leaves its id
 * behind, which is why isPlaying() asks the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

AudioSystem* systemOrWarn() {
    AudioSystem* s = AudioSystem::current();
    if (!s) {
        // Static, so the whole process warns once, not once per source.
        static bool warned = false;
        if (!warned) {
            warned = true;
            log::warn("audio: no audio module installed; audio sources stay silent");
        }
    }
    return s;
}

} // namespace

void AudioSource::setClip(AudioClipPtr clip) {
    // Compares pointers: setting the same clip again lets it play on, while another clip with
    // equal samples stops it.
    if (clip == clip_) return;
    if (main_.id != 0) {
        if (AudioSystem* s = AudioSystem::current())
            s->withMixer([&](Mixer& m) { m.stop(main_.id); });
        main_.id = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (main_.id == 0) return;
    if (AudioSystem* s = AudioSystem::current())
        s->withMixer([&](Mixer& m) { m.setLoop(main_.id, loop); });
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        log::warn("audio source on '", gameObject().name(), "': refused a non-finite pitch");
        return;
    }
    pitch_ = std::clamp(pitch, 0.0f, 16.0f);
    if (main_.id == 0) return;
    if (AudioSystem* s = AudioSystem::current())
        s->withMixer([&](Mixer& m) { m.setPitch(main_.id, pitch_); });
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::warn("audio source on '", gameObject().name(), "': refused a non-finite volume");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Goes by owner and skips the id check made for pitch and loop, so one-shots follow even when
    // no main clip was started.
    if (AudioSystem* s = AudioSystem::current())
        s->withMixer([&](Mixer& m) { m.setOwnerVolume(owner(), volume_); });
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on '", gameObject().name(), "': cannot play while disabled");
        return;
    }
    if (!clip_) {
        log::warn("audio source on '", gameObject().name(), "': play() without a clip");
        return;
    }
    AudioSystem* s = systemOrWarn();
    if (!s) return;
    VoiceStart start;
    start.clip = clip_;
    start.volume = volume_;
    start.pitch = pitch_;
    start.loop = loop_;
    start.owner = owner();
    const std::uint64_t previous = main_.id;
    // Stop and start share one withMixer call, so no mixing can fall between them. The old id may
    // be 0 or belong to a voice that has ended.
    main_.id = s->withMixer([&](Mixer& m) {
        m.stop(previous);
        return m.play(start);
    });
}

void AudioSource::stop() {
    if (main_.id == 0) return;
    if (AudioSystem* s = AudioSystem::current()) s->withMixer([&](Mixer& m) { m.stop(main_.id); });
    main_.id = 0;
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on '", gameObject().name(), "': cannot play while disabled");
        return;
    }
    if (!clip) {
        log::warn("audio source on '", gameObject().name(), "': playOneShot() without a clip");
        return;
    }
    // Only negative and non-finite scales are refused; values above 1 pass.
    if (!std::isfinite(volumeScale) || volumeScale < 0) {
        log::warn("audio source on '", gameObject().name(), "': refused volume scale ",
                  volumeScale);
        return;
    }
    AudioSystem* s = systemOrWarn();
    if (!s) return;
    VoiceStart start;
    start.clip = std::move(clip);
    // Volume and scale stay separate fields because setVolume() later sends the volume alone.
    start.volume = volume_;
    start.scale = volumeScale;
    start.pitch = pitch_;
    start.owner = owner();
    start.oneShot = true;
    // The returned id is dropped, so stop() cannot reach a one-shot; only onDisable() does,
    // through the owner.
    s->withMixer([&](Mixer& m) { m.play(start); });
}

bool AudioSource::isPlaying() const {
    if (main_.id == 0) return false;
    AudioSystem* s = AudioSystem::current();
    return s && s->withMixer([&](Mixer& m) { return m.isPlaying(main_.id); });
}

bool AudioSource::isPlayingAnything() const {
    AudioSystem* s = AudioSystem::current();
    return s && s->withMixer([&](Mixer& m) { return m.isOwnerPlaying(owner()); });
}

float AudioSource::time() const {
    if (main_.id == 0) return 0.0f;
    AudioSystem* s = AudioSystem::current();
    if (!s) return 0.0f;
    const double t = s->withMixer([&](Mixer& m) { return m.time(main_.id); });
    // A negative answer from the mixer is reported as 0.
    return t < 0 ? 0.0f : static_cast<float>(t);
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds)) {
        log::warn("audio source on '", gameObject().name(), "': refused a non-finite time");
        return;
    }
    // A time set while no main voice exists is dropped, not kept for the next play().
    if (main_.id == 0) return;
    if (AudioSystem* s = AudioSystem::current())
        s->withMixer([&](Mixer& m) { m.setTime(main_.id, seconds); });
}

void AudioSource::onEnable() {
    // Runs on every enable, not just the first. Testing the clip here avoids the warning play()
    // would log without one.
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    if (AudioSystem* s = AudioSystem::current())
        s->withMixer([&](Mixer& m) { m.stopOwner(owner()); });
    // Forgotten so that later calls do not address the stopped voice.
    main_.id = 0;
}

} // namespace engine

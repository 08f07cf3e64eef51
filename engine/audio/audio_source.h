#pragma once
// Plays clips from a game object: one main clip (play/stop, loop, time) plus any number
// of overlapping one-shots that never interrupt it. Sources are not positional: every
// source is heard at its volume times the listener's volume.
//
// What counts as playing: isPlaying() reports the main clip only, so "play this unless
// the source is busy" rules look at the main clip and ignore one-shots;
// isPlayingAnything() includes the one-shots.
//
// Timing: with a sound device, clips run on the device's clock (real time; a time
// scale of 0 does not pause them). Without one (the null output) they run on scaled
// game time. Disabling or destroying the source stops all of its sounds.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

namespace detail {
/// The main clip's voice; a copy of a source starts with none.
struct MainVoice {
    std::uint64_t id = 0;
    MainVoice() = default;
    MainVoice(const MainVoice&) {}
    MainVoice& operator=(const MainVoice&) { return *this; }
};
} // namespace detail

class AudioSource : public Component {
public:
    /// Plays the main clip when the source becomes enabled.
    bool playOnAwake = false;

    const AudioClipPtr& clip() const { return clip_; }
    /// Changing the clip stops the main clip if it was playing another one.
    void setClip(AudioClipPtr clip);

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    /// Playback rate of the main clip (at once) and of one-shots started afterwards;
    /// 0 to 16, non-finite refused. 2 is an octave up and half the length.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    /// 0 to 1 (clamped); applies at once to the main clip and playing one-shots.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// (Re)starts the main clip from the start. Refused (with a log line) when the
    /// source is disabled or has no clip.
    void play();
    /// Stops the main clip (a 5 ms fade, no click). One-shots play on to their end.
    void stop();
    /// Plays `clip` once over whatever is playing, at volume() times `volumeScale`.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// True while the main clip plays (a looping clip plays until stopped).
    bool isPlaying() const;
    /// True while the main clip or any one-shot plays.
    bool isPlayingAnything() const;
    /// Seconds into the main clip; 0 when it is not playing.
    float time() const;
    /// Moves the main clip to `seconds` (clamped to its length) when it plays.
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t owner() const { return handle().key(); }

    AudioClipPtr clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    detail::MainVoice main_;
};

} // namespace engine

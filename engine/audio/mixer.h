#pragma once
// Sums playing voices into the device's buffer.
//
// Not thread-safe by itself: the audio system calls it under the device lock, so the
// audio thread (render) and the game thread (everything else) never overlap. render()
// never allocates and never frees a clip; ended voices wait for collect() on the game
// thread, which hands their clips back to be released outside the lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names a voice; 0 is "no voice". Never reused within a mixer.
using VoiceId = std::uint64_t;

struct VoiceStart {
    AudioClipPtr clip{};
    /// The source's volume, 0 to 1; applies to all of the source's voices.
    float volume = 1.0f;
    /// Extra factor of this voice alone (a one-shot's volume scale), 0 or more.
    float scale = 1.0f;
    /// Playback rate factor; 2 plays an octave up in half the time. 0 holds the voice.
    float pitch = 1.0f;
    bool loop = false;
    /// Who started it (an audio source's handle key); lets a source ask about or stop
    /// all of its voices.
    std::uint64_t owner = 0;
    /// A one-shot may be stolen when every voice is busy; a main clip never is.
    bool oneShot = false;
    /// Position in the clip to start from, in seconds.
    double startSeconds = 0.0;
};

class Mixer {
public:
    static constexpr std::size_t kDefaultMaxVoices = 64;
    /// A voice stopped early fades out over this long instead of cutting (no click).
    static constexpr double kStopFadeSeconds = 0.005;

    explicit Mixer(int outputRate, std::size_t maxVoices = kDefaultMaxVoices);

    int outputRate() const { return outputRate_; }

    /// Starts a voice; 0 when the clip is empty or every voice is busy with main clips
    /// (a full mixer steals its oldest one-shot).
    VoiceId play(const VoiceStart& start);
    /// Stops a voice (it fades out over kStopFadeSeconds); it reads as stopped at once.
    void stop(VoiceId id);
    void stopOwner(std::uint64_t owner);

    /// True from play() until the voice ends or is stopped.
    bool isPlaying(VoiceId id) const;
    bool isOwnerPlaying(std::uint64_t owner) const;

    void setVolume(VoiceId id, float volume);
    /// Sets the source volume of every voice of `owner` (one-shots keep their scale).
    void setOwnerVolume(std::uint64_t owner, float volume);
    void setPitch(VoiceId id, float pitch);
    void setLoop(VoiceId id, bool loop);
    /// Seconds into the voice's clip, or -1 when it is not playing.
    double time(VoiceId id) const;
    void setTime(VoiceId id, double seconds);

    /// Gain applied to the whole mix (the listener's volume), 0 to 1.
    void setMasterGain(float gain);
    float masterGain() const { return masterTarget_; }

    /// Writes `frames` frames of `channels` interleaved channels (every channel gets the
    /// same mono mix) into `out`, overwriting it, and moves the voices on. Output is
    /// clamped to [-1, 1]. Gain changes ramp across the buffer to avoid zipper noise.
    void render(float* out, std::size_t frames, int channels);
    /// Moves every voice on by `seconds` without producing output (the null device).
    void advance(double seconds);
    /// Drops ended voices; their clips are appended to `released`.
    void collect(std::vector<AudioClipPtr>& released);

    /// Voices that are playing or fading out.
    std::size_t activeVoices() const;

private:
    enum class State : std::uint8_t { Playing, Stopping, Ended };
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        const float* data = nullptr;
        std::size_t count = 0;
        double position = 0.0;  ///< in clip samples
        double rateRatio = 1.0; ///< clip rate / output rate
        float pitch = 1.0f;
        float volume = 1.0f;
        float scale = 1.0f;
        float gain = 0.0f; ///< gain reached at the end of the last render
        std::uint64_t owner = 0;
        std::uint32_t fadeLeft = 0;
        bool loop = false;
        bool oneShot = false;
        State state = State::Playing;
    };
    static constexpr std::size_t kChunk = 256;

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void renderVoice(Voice& v, float* mono, std::size_t frames);
    void moveOn(Voice& v, double samples);

    int outputRate_;
    std::size_t maxVoices_;
    std::uint32_t stopFadeFrames_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterTarget_ = 1.0f;
    float masterGain_ = 1.0f;
    std::array<float, kChunk> mono_{};
};

} // namespace engine

/*
 * Keeps a list of voices, each reading one clip, and sums them into a mono signal that is copied
 * to every output channel. play() fills a slot, the volume setters store targets, and render() or
 * advance() moves the voices on: render() produces samples and ramps gains, advance() only lets
 * time pass. A voice goes from Playing to Ended at its clip's end, or through Stopping when
 * stopped early. Ended voices keep their slot until collect(), or a play() that finds the list
 * full, removes them.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Float sums of frame times land a hair short of a clip's end; treat that as the end.
constexpr double kEndEpsilonSamples = 1e-4;

// NaN, infinity and negative values become 0, so a bad volume silences a voice instead of
// spreading through the mix.
float sanitizeGain(float g) {
    return std::isfinite(g) ? std::max(g, 0.0f) : 0.0f;
}
float sanitizePitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.0f, 16.0f) : 1.0f;
}
} // namespace

// At 44100 Hz the stop fade is 0.005 * 44100 = 220.5, cut to 220 frames. The minimum of 1 keeps
// renderVoice() from dividing by zero.
Mixer::Mixer(int outputRate, std::size_t maxVoices)
    : outputRate_(outputRate > 0 ? outputRate : AudioClip::kDefaultSampleRate),
      maxVoices_(std::max<std::size_t>(maxVoices, 1)),
      stopFadeFrames_(static_cast<std::uint32_t>(std::max(1.0, kStopFadeSeconds * outputRate_))) {
    // play() never lets the list outgrow this, so adding a voice does not reallocate.
    voices_.reserve(maxVoices_);
}

Mixer::Voice* Mixer::find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

VoiceId Mixer::play(const VoiceStart& start) {
    if (!start.clip || start.clip->empty()) return 0;
    if (voices_.size() >= maxVoices_) {
        std::erase_if(voices_, [](const Voice& v) { return v.state == State::Ended; });
    }
    Voice* slot = nullptr;
    if (voices_.size() >= maxVoices_) {
        // Full: the oldest one-shot gives way (a footstep more matters less than the
        // music or the sound a player just caused).
        for (Voice& v : voices_)
            if (v.oneShot && (!slot || v.id < slot->id)) slot = &v;
        if (!slot) {
            log::warn("mixer: all ", maxVoices_, " voices busy; '", start.clip->name(),
                      "' not played");
            return 0;
        }
    } else {
        slot = &voices_.emplace_back();
    }
    Voice& v = *slot;
    v = Voice{};
    // Ids only go up, which is why the steal above can take the lowest id as the oldest voice. The
    // id of a stolen voice is no longer found.
    v.id = nextId_++;
    v.clip = start.clip;
    // Points into the clip's samples, so it is good only while v.clip holds the clip.
    v.data = start.clip->samples().data();
    v.count = start.clip->sampleCount();
    // A 22050 Hz clip on a 44100 Hz output gives 0.5: each output frame moves half a clip sample.
    v.rateRatio = static_cast<double>(start.clip->sampleRate()) / outputRate_;
    v.pitch = sanitizePitch(start.pitch);
    v.volume = std::min(sanitizeGain(start.volume), 1.0f);
    v.scale = sanitizeGain(start.scale);
    // Starting at the target gain keeps the first render from ramping up and dulling the attack.
    v.gain = v.volume * v.scale;
    v.owner = start.owner;
    v.loop = start.loop;
    v.oneShot = start.oneShot;
    v.state = State::Playing;
    // For a 1 s clip, starting at 2.5 s wraps to 0.5 s when looping. Without a loop the voice is
    // Ended from the start; its id is still returned, but isPlaying() is false.
    if (start.startSeconds > 0 && std::isfinite(start.startSeconds)) {
        v.position = start.startSeconds * start.clip->sampleRate();
        if (v.loop)
            v.position = std::fmod(v.position, static_cast<double>(v.count));
        else if (v.position >= static_cast<double>(v.count) - kEndEpsilonSamples)
            v.state = State::Ended;
    }
    return v.id;
}

void Mixer::stop(VoiceId id) {
    Voice* v = find(id);
    if (!v || v->state != State::Playing) return;
    v->state = State::Stopping;
    v->fadeLeft = stopFadeFrames_;
}

void Mixer::stopOwner(std::uint64_t owner) {
    for (Voice& v : voices_)
        if (v.owner == owner && v.state == State::Playing) {
            v.state = State::Stopping;
            v.fadeLeft = stopFadeFrames_;
        }
}

bool Mixer::isPlaying(VoiceId id) const {
    const Voice* v = find(id);
    return v && v->state == State::Playing;
}

bool Mixer::isOwnerPlaying(std::uint64_t owner) const {
    for (const Voice& v : voices_)
        if (v.owner == owner && v.state == State::Playing) return true;
    return false;
}

void Mixer::setVolume(VoiceId id, float volume) {
    // Sets only the target; the next render ramps to it from v.gain. A voice already fading out
    // ignores it.
    if (Voice* v = find(id)) v->volume = std::min(sanitizeGain(volume), 1.0f);
}

void Mixer::setOwnerVolume(std::uint64_t owner, float volume) {
    for (Voice& v : voices_)
        if (v.owner == owner) v.volume = std::min(sanitizeGain(volume), 1.0f);
}

void Mixer::setPitch(VoiceId id, float pitch) {
    if (Voice* v = find(id)) v->pitch = sanitizePitch(pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    if (Voice* v = find(id)) v->loop = loop;
}

double Mixer::time(VoiceId id) const {
    const Voice* v = find(id);
    if (!v || v->state != State::Playing) return -1.0;
    return v->position / v->clip->sampleRate();
}

void Mixer::setTime(VoiceId id, double seconds) {
    Voice* v = find(id);
    if (!v || v->state != State::Playing || !std::isfinite(seconds)) return;
    const double n = static_cast<double>(v->count);
    double p = std::max(0.0, seconds) * v->clip->sampleRate();
    if (v->loop) p = std::fmod(p, n);
    v->position = std::min(p, n);
    if (!v->loop && v->position >= n - kEndEpsilonSamples) v->state = State::Ended;
}

void Mixer::setMasterGain(float gain) {
    masterTarget_ = std::min(sanitizeGain(gain), 1.0f);
}

void Mixer::moveOn(Voice& v, double samples) {
    v.position += samples;
    const double n = static_cast<double>(v.count);
    if (v.position < n - kEndEpsilonSamples) return;
    if (v.loop) {
        v.position = std::fmod(v.position, n);
        // A remainder a hair below n counts as the end too, so it wraps to the first sample.
        if (v.position > n - kEndEpsilonSamples) v.position = 0.0;
    } else {
        v.position = n;
        v.state = State::Ended;
    }
}

// Adds to `mono` rather than overwriting it, so the caller must clear the buffer first.
void Mixer::renderVoice(Voice& v, float* mono, std::size_t frames) {
    const float from = v.gain;
    const float to = v.volume * v.scale;
    const double step = v.rateRatio * v.pitch;
    for (std::size_t i = 0; i < frames && v.state != State::Ended; ++i) {
        float g;
        if (v.state == State::Stopping) {
            if (v.fadeLeft == 0) {
                v.state = State::Ended;
                break;
            }
            --v.fadeLeft;
            // With 220 fade frames the factors run 219/220, 218/220 and so on to 0. fadeLeft lives
            // in the voice, so a fade can continue in the next chunk.
            g = from * static_cast<float>(v.fadeLeft) / static_cast<float>(stopFadeFrames_);
        } else {
            g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        }
        // Linear interpolation: position 10.25 gives 0.75 of sample 10 plus 0.25 of sample 11.
        // Past the last sample a loop blends into its first one, other voices into silence.
        const std::size_t i0 = static_cast<std::size_t>(v.position);
        const float f = static_cast<float>(v.position - static_cast<double>(i0));
        const float s0 = i0 < v.count ? v.data[i0] : 0.0f;
        const float s1 = i0 + 1 < v.count ? v.data[i0 + 1] : (v.loop ? v.data[0] : 0.0f);
        mono[i] += (s0 + (s1 - s0) * f) * g;
        moveOn(v, step);
    }
    // Left alone while stopping, since the fade scales down from this value in every chunk.
    if (v.state == State::Playing) v.gain = to;
}

void Mixer::render(float* out, std::size_t frames, int channels) {
    if (!out || channels <= 0) return;
    const std::size_t ch = static_cast<std::size_t>(channels);
    std::size_t done = 0;
    while (done < frames) {
        // mono_ has a fixed size, so 600 frames are mixed as 256, 256 and 88. Gain ramps finish
        // within the first chunk.
        const std::size_t n = std::min(kChunk, frames - done);
        std::fill(mono_.begin(), mono_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        for (Voice& v : voices_)
            if (v.state != State::Ended) renderVoice(v, mono_.data(), n);
        const float from = masterGain_, to = masterTarget_;
        for (std::size_t i = 0; i < n; ++i) {
            const float g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(n);
            const float s = std::clamp(mono_[i] * g, -1.0f, 1.0f);
            float* frame = out + (done + i) * ch;
            for (std::size_t c = 0; c < ch; ++c)
                frame[c] = s;
        }
        masterGain_ = to;
        done += n;
    }
}

void Mixer::advance(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (Voice& v : voices_) {
        // No output is produced here, so there is no fade to wait for.
        if (v.state == State::Stopping) v.state = State::Ended;
        if (v.state != State::Playing) continue;
        // Positions count clip samples, so the output rate plays no part: 0.5 s of a 44100 Hz clip
        // at pitch 2 is 44100 samples.
        moveOn(v, seconds * v.clip->sampleRate() * v.pitch);
    }
    masterGain_ = masterTarget_;
}

void Mixer::collect(std::vector<AudioClipPtr>& released) {
    // Moving the clips out first keeps the erase below from dropping a last reference.
    for (Voice& v : voices_)
        if (v.state == State::Ended) released.push_back(std::move(v.clip));
    std::erase_if(voices_, [](const Voice& v) { return v.state == State::Ended; });
}

std::size_t Mixer::activeVoices() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::Ended; }));
}

} // namespace engine

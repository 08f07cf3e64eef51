#pragma once
// Building blocks for sounds made in code: oscillators, seeded noise, envelopes, pitch
// sweeps, one-pole filters and buffer helpers. Everything works on mono float buffers
// at a given sample rate (44100 Hz unless stated) and is deterministic: the same
// calls give the same samples on every run and machine.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

using Buffer = std::vector<float>;
inline constexpr int kRate = AudioClip::kDefaultSampleRate;

enum class Wave { Sine, Square, Triangle, Saw };
/// How a pitch sweep moves between its ends: evenly in Hz, or evenly in musical
/// pitch (exponential; sounds natural for falls and rises).
enum class Curve { Linear, Exponential };

/// Samples in `seconds` (rounded to nearest; negative or non-finite gives 0).
std::size_t samplesFor(float seconds, int rate = kRate);

Buffer silence(float seconds, int rate = kRate);

/// An oscillator of amplitude 1 at `hz`. Square and saw are band-limited (polyBLEP)
/// so that high notes do not alias into harsh tones.
Buffer tone(Wave wave, float hz, float seconds, int rate = kRate);
/// An oscillator whose pitch glides from `fromHz` to `toHz` over `seconds`; the phase
/// stays continuous, so the glide has no steps.
Buffer sweep(Wave wave, float fromHz, float toHz, float seconds, Curve curve = Curve::Exponential,
             int rate = kRate);
inline Buffer sine(float hz, float seconds, int rate = kRate) {
    return tone(Wave::Sine, hz, seconds, rate);
}
inline Buffer square(float hz, float seconds, int rate = kRate) {
    return tone(Wave::Square, hz, seconds, rate);
}
inline Buffer triangle(float hz, float seconds, int rate = kRate) {
    return tone(Wave::Triangle, hz, seconds, rate);
}
inline Buffer saw(float hz, float seconds, int rate = kRate) {
    return tone(Wave::Saw, hz, seconds, rate);
}

/// White noise in [-1, 1]. The same seed gives the same samples.
Buffer noise(float seconds, std::uint32_t seed, int rate = kRate);
/// Sparse clicks: on average `perSecond` single-sample impulses of random sign and
/// height (0.3 to 1), the raw material of crackle (paper, gravel).
Buffer impulses(float seconds, float perSecond, std::uint32_t seed, int rate = kRate);

/// Attack, decay and release in seconds; sustain is a level 0 to 1. The sustain holds
/// until `release` before the end of the buffer; phases that do not fit are shortened.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};
void applyAdsr(Buffer& buffer, const Adsr& adsr, int rate = kRate);
/// Exponential fall: the level drops by 60 dB every `seconds` (a struck object).
void applyDecay(Buffer& buffer, float seconds, int rate = kRate);
/// Piecewise-linear gain through (time in seconds, gain) points, held flat before the
/// first and after the last point.
void applyEnvelope(Buffer& buffer, std::initializer_list<std::pair<float, float>> points,
                   int rate = kRate);
/// Raised-cosine fades at the start and the end (no click at the edges).
void fadeIn(Buffer& buffer, float seconds, int rate = kRate);
void fadeOut(Buffer& buffer, float seconds, int rate = kRate);
inline void fadeEdges(Buffer& buffer, float seconds, int rate = kRate) {
    fadeIn(buffer, seconds, rate);
    fadeOut(buffer, seconds, rate);
}

/// One-pole filters (6 dB per octave). Cutoffs are clamped to (1 Hz, rate / 2).
void lowPass(Buffer& buffer, float cutoffHz, int rate = kRate);
void highPass(Buffer& buffer, float cutoffHz, int rate = kRate);
/// Low pass whose cutoff glides exponentially from `fromHz` to `toHz` (a sound that
/// opens up or gets duller).
void lowPassSweep(Buffer& buffer, float fromHz, float toHz, int rate = kRate);
/// High pass at `lowHz` then low pass at `highHz`; each pass runs `order` times for a
/// steeper slope.
void bandPass(Buffer& buffer, float lowHz, float highHz, int order = 1, int rate = kRate);

/// Two-pole resonance at `hz` with the given bandwidth, scaled to unity gain at its
/// centre: rings like a struck body (a wooden panel, a bell partial) when fed a click.
void resonator(Buffer& buffer, float hz, float bandwidthHz, int rate = kRate);

void gain(Buffer& buffer, float g);
/// Sample-by-sample product (amplitude modulation); `buffer` keeps its length and
/// is silenced where `by` is shorter.
void multiply(Buffer& buffer, const Buffer& by);
float peak(const Buffer& buffer);
/// Scales so that the largest magnitude is `level` (silence stays silence).
void normalize(Buffer& buffer, float level);
/// Adds `source` times `g` into `target` from `atSeconds` on; `target` grows to fit.
void mixInto(Buffer& target, const Buffer& source, float atSeconds = 0.0f, float g = 1.0f,
             int rate = kRate);
/// `a`, then `gapSeconds` of silence, then `b`.
Buffer concat(const Buffer& a, const Buffer& b, float gapSeconds = 0.0f, int rate = kRate);

/// Makes a sound ready to ship: removes DC (a 20 Hz high pass), fades the edges over
/// `edgeSeconds` and normalizes to `level`. Keep `level` at 0.8 or below.
void finish(Buffer& buffer, float level, float edgeSeconds = 0.005f, int rate = kRate);

} // namespace engine::synth

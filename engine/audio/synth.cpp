/*
 * Generates mono sample buffers and reshapes them. Generators get their length from samplesFor(),
 * and the effects then rewrite the buffer in place, so the order of calls shapes the result: a
 * filter run after normalize() changes the peak again. Nothing is kept between calls; oscillator
 * phase, noise state and filter memory start afresh, so filtering a sound in two halves differs
 * from filtering it whole. finish() is the closing step, built from the other helpers.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Small, fast and portable: the same seed gives the same stream everywhere.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x6A09E667u) {
        // Xorshift maps 0 to 0, so a zero state would repeat forever.
        if (state_ == 0) state_ = 0x1234567u;
    }
    std::uint32_t next() {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in [-1, 1].
    float bipolar() { return static_cast<float>(next() / 2147483647.5 - 1.0); }
    /// Uniform in [0, 1).
    float unit() { return static_cast<float>(next() / 4294967296.0); }

private:
    std::uint32_t state_;
};

// `t` is the phase in [0, 1) and `dt` the phase step per sample. The correction rises from 0 to 1
// just before the wrap, then goes from -1 back to 0 after it. At phase 0 a square is 1 - 1 = 0,
// midway between its two levels.
double polyBlep(double t, double dt) {
    // Softens the jump of a square or saw edge over one sample on each side.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(static_cast<float>(kTwoPi * phase)); // phase is in [0, 1): float is plenty
    case Wave::Square: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        // The falling edge sits half a cycle later, hence the shifted phase and the opposite sign.
        v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        return static_cast<float>(v);
    }
    case Wave::Triangle:
        // Runs from -1 at phase 0 up to 1 at 0.5 and back. It has no jump, so it needs no edge
        // correction.
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw:
        return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt));
    }
    return 0.0f;
}

// The upper limit stays just under half the rate: 21609 Hz at 44100. A non-finite cutoff becomes 1
// Hz.
float clampCutoff(float hz, int rate) {
    if (!std::isfinite(hz)) hz = 1.0f;
    return std::clamp(hz, 1.0f, rate * 0.49f);
}

// Gives the share of the gap to the input that a filter closes per sample: about 0.133 for 1000 Hz
// at 44100. Clamping the cutoff keeps it between 0 and 1, so the filters stay stable.
float onePoleCoefficient(float hz, int rate) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * clampCutoff(hz, rate) / rate));
}

float raisedCosine(float u) {
    return 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * u);
}

} // namespace

// A rate of 0 or less also gives 0, so a generator that returns early on an empty buffer never
// divides by a bad rate.
std::size_t samplesFor(float seconds, int rate) {
    if (!std::isfinite(seconds) || seconds <= 0.0f || rate <= 0) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * rate));
}

Buffer silence(float seconds, int rate) {
    return Buffer(samplesFor(seconds, rate), 0.0f);
}

Buffer tone(Wave wave, float hz, float seconds, int rate) {
    return sweep(wave, hz, hz, seconds, Curve::Linear, rate);
}

Buffer sweep(Wave wave, float fromHz, float toHz, float seconds, Curve curve, int rate) {
    Buffer out(samplesFor(seconds, rate));
    if (out.empty()) return out;
    if (!std::isfinite(fromHz) || fromHz < 0) fromHz = 0;
    if (!std::isfinite(toHz) || toHz < 0) toHz = 0;
    // A constant ratio cannot start from or reach 0 Hz, so such a glide falls back to linear. From
    // 880 to 220 Hz the midpoint is 440 exponentially, 550 linearly.
    const bool exponential = curve == Curve::Exponential && fromHz > 0 && toHz > 0;
    const double n = static_cast<double>(out.size());
    // Exponential glides multiply the frequency by a constant ratio per sample.
    const double ratio = exponential ? std::pow(static_cast<double>(toHz) / fromHz, 1.0 / n) : 1.0;
    double expHz = fromHz;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = i / n;
        const double hz = exponential ? expHz : fromHz + (toHz - fromHz) * u;
        expHz *= ratio;
        // Half a cycle per sample is the highest pitch the rate can carry.
        const double dt = std::min(hz / rate, 0.5);
        out[i] = oscillator(wave, phase, std::max(dt, 1e-9));
        phase += dt;
        // Keeps the phase in [0, 1), which oscillator() relies on.
        phase -= std::floor(phase);
    }
    return out;
}

// One draw per sample, so with the same seed a shorter buffer equals the start of a longer one.
Buffer noise(float seconds, std::uint32_t seed, int rate) {
    Buffer out(samplesFor(seconds, rate));
    NoiseSource rng(seed);
    for (float& s : out)
        s = rng.bipolar();
    return out;
}

Buffer impulses(float seconds, float perSecond, std::uint32_t seed, int rate) {
    Buffer out(samplesFor(seconds, rate), 0.0f);
    if (!(perSecond > 0)) return out;
    NoiseSource rng(seed);
    // 441 clicks per second at 44100 Hz is a chance of 0.01 per sample.
    const float chance = std::min(1.0f, perSecond / static_cast<float>(rate));
    for (float& s : out) {
        // A miss uses one draw and a hit three, so adding or reordering draws changes the sound of
        // every seed.
        if (rng.unit() < chance) {
            const float height = 0.3f + 0.7f * rng.unit();
            s = (rng.next() & 1u) ? height : -height;
        }
    }
    return out;
}

void applyAdsr(Buffer& buffer, const Adsr& adsr, int rate) {
    const std::size_t n = buffer.size();
    if (n == 0) return;
    std::size_t a = samplesFor(adsr.attack, rate);
    std::size_t d = samplesFor(adsr.decay, rate);
    std::size_t r = samplesFor(adsr.release, rate);
    // Shorten what does not fit: release first keeps the end silent, then attack.
    r = std::min(r, n);
    // With 1000 samples, an attack of 600, decay of 300 and release of 400 become 600, 0 and 400.
    a = std::min(a, n - r);
    d = std::min(d, n - r - a);
    const float sustain = std::clamp(adsr.sustain, 0.0f, 1.0f);
    const auto beforeRelease = [&](std::size_t i) {
        if (i < a) return static_cast<float>(i) / static_cast<float>(a);
        if (i < a + d)
            return 1.0f + (sustain - 1.0f) * static_cast<float>(i - a) / static_cast<float>(d);
        return sustain;
    };
    // The release starts from wherever the envelope is when it begins.
    const float releaseFrom = beforeRelease(n - r);
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by r + 1 makes a 99-sample release run from 99/100 of its starting level down
        // to 1/100.
        const float g = i < n - r
                            ? beforeRelease(i)
                            : releaseFrom * static_cast<float>(n - i) / static_cast<float>(r + 1);
        buffer[i] *= g;
    }
}

void applyDecay(Buffer& buffer, float seconds, int rate) {
    if (!(seconds > 0)) return;
    // -60 dB is a factor of 1000.
    // A constant factor per sample: the same curve as exp(-k i) without an exp each.
    const double step = std::exp(-std::log(1000.0) / (static_cast<double>(seconds) * rate));
    // A double, because the rounding of each multiplication adds up over a long buffer.
    double g = 1.0;
    for (float& s : buffer) {
        s *= static_cast<float>(g);
        g *= step;
    }
}

void applyEnvelope(Buffer& buffer, std::initializer_list<std::pair<float, float>> points,
                   int rate) {
    if (points.size() == 0 || buffer.empty()) return;
    std::vector<std::pair<float, float>> p(points);
    // The search below only moves forward, so points must be in time order. A stable sort keeps
    // points at equal times as given, which lets two of them form a step.
    std::stable_sort(p.begin(), p.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::size_t k = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        while (k + 1 < p.size() && p[k + 1].first <= t)
            ++k;
        float g;
        if (t <= p.front().first) {
            g = p.front().second;
        } else if (k + 1 >= p.size()) {
            g = p.back().second;
        } else {
            const float span = p[k + 1].first - p[k].first;
            const float u = span > 0 ? (t - p[k].first) / span : 1.0f;
            // Between (0 s, 1) and (0.1 s, 0), the gain at 0.05 s is 0.5.
            g = p[k].second + (p[k + 1].second - p[k].second) * u;
        }
        buffer[i] *= g;
    }
}

void fadeIn(Buffer& buffer, float seconds, int rate) {
    // A fade longer than the buffer is squeezed to fit. Four samples get about 0, 0.15, 0.5 and
    // 0.85, and the next one is left at full level.
    const std::size_t n = std::min(samplesFor(seconds, rate), buffer.size());
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] *= raisedCosine(static_cast<float>(i) / static_cast<float>(n));
}

void fadeOut(Buffer& buffer, float seconds, int rate) {
    const std::size_t n = std::min(samplesFor(seconds, rate), buffer.size());
    const std::size_t size = buffer.size();
    for (std::size_t i = 0; i < n; ++i)
        buffer[size - 1 - i] *= raisedCosine(static_cast<float>(i) / static_cast<float>(n));
}

void lowPass(Buffer& buffer, float cutoffHz, int rate) {
    const float a = onePoleCoefficient(cutoffHz, rate);
    float y = 0.0f;
    for (float& s : buffer) {
        y += a * (s - y);
        s = y;
    }
}

void highPass(Buffer& buffer, float cutoffHz, int rate) {
    const float a = onePoleCoefficient(cutoffHz, rate);
    float y = 0.0f;
    for (float& s : buffer) {
        y += a * (s - y);
        // What remains after removing the low-passed part; y must be updated before `s` is
        // overwritten.
        s -= y;
    }
}

void lowPassSweep(Buffer& buffer, float fromHz, float toHz, int rate) {
    const float f0 = clampCutoff(fromHz, rate), f1 = clampCutoff(toHz, rate);
    const double n = static_cast<double>(std::max<std::size_t>(buffer.size(), 1));
    float y = 0.0f;
    float a = onePoleCoefficient(f0, rate);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The cutoff moves slowly: a fresh coefficient every 32 samples is plenty.
        if (i % 32 == 0) {
            // Halfway from 8000 to 500 Hz this gives 2000. The clamped f0 is at least 1 Hz, so the
            // division holds.
            const double hz = f0 * std::pow(static_cast<double>(f1) / f0, i / n);
            a = onePoleCoefficient(static_cast<float>(hz), rate);
        }
        y += a * (buffer[i] - y);
        buffer[i] = y;
    }
}

void bandPass(Buffer& buffer, float lowHz, float highHz, int order, int rate) {
    for (int k = 0; k < std::max(order, 1); ++k) {
        highPass(buffer, lowHz, rate);
        lowPass(buffer, highHz, rate);
    }
}

void resonator(Buffer& buffer, float hz, float bandwidthHz, int rate) {
    const double f = clampCutoff(hz, rate);
    const double bw =
        std::clamp(std::isfinite(bandwidthHz) ? bandwidthHz : 100.0f, 1.0f, rate * 0.25f);
    // The pole radius: 50 Hz of bandwidth at 44100 gives about 0.9964. Narrower bands bring it
    // closer to 1 and ring longer; it stays below 1, so the ringing dies away.
    const double r = std::exp(-kTwoPi * 0.5 * bw / rate);
    const double a1 = -2.0 * r * std::cos(kTwoPi * f / rate);
    const double a2 = r * r;
    // Zeros at DC and Nyquist; (1 - r^2) / 2 brings the centre gain to about 1.
    const double g = (1.0 - r * r) * 0.5;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : buffer) {
        const double x = s;
        const double y = g * (x - x2) - a1 * y1 - a2 * y2;
        // The older value must be shifted before the newer one replaces it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void gain(Buffer& buffer, float g) {
    for (float& s : buffer)
        s *= g;
}

void multiply(Buffer& buffer, const Buffer& by) {
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= i < by.size() ? by[i] : 0.0f;
}

float peak(const Buffer& buffer) {
    float p = 0.0f;
    for (float s : buffer)
        p = std::max(p, std::fabs(s));
    return p;
}

void normalize(Buffer& buffer, float level) {
    const float p = peak(buffer);
    // Near-silence is left as it is, since dividing by a tiny peak would blow it up.
    if (p > 1e-9f) gain(buffer, level / p);
}

void mixInto(Buffer& target, const Buffer& source, float atSeconds, float g, int rate) {
    // A negative start time counts as 0. Sums are not clamped, so overlapping sounds can exceed 1.
    const std::size_t at = samplesFor(atSeconds, rate);
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[at + i] += source[i] * g;
}

Buffer concat(const Buffer& a, const Buffer& b, float gapSeconds, int rate) {
    Buffer out(a);
    out.resize(a.size() + samplesFor(gapSeconds, rate), 0.0f);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The filter comes first because it alters the peak that normalize() measures. The fades come
// last: they only lower samples, so the peak stays within `level`.
void finish(Buffer& buffer, float level, float edgeSeconds, int rate) {
    highPass(buffer, 20.0f, rate);
    normalize(buffer, std::clamp(level, 0.0f, 1.0f));
    fadeEdges(buffer, edgeSeconds, rate);
}

} // namespace engine::synth

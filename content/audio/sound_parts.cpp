/*
 * Turns sines, sweeps and seeded noise into short raw sounds for the recipes to layer. Each
 * function builds its own buffer, shapes it and returns it; the caller then picks the start time
 * and gain with mixInto. No state is kept between calls, so variety comes only from the arguments,
 * the seed above all. Sounds given a decay get a buffer 10 or 20 ms longer than it, which leaves
 * room for the tail.
 */
#include "content/audio/sound_parts.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::sounds::parts {

using namespace engine::synth;

Buffer knock(float hz, float decay, std::uint32_t seed, float brightness) {
    Buffer out = silence(decay + 0.02f);
    // Modes of a free wooden bar; upper modes die sooner, as wood damps them.
    const float ratios[] = {1.0f, 2.76f, 5.40f};
    // Brightness scales the upper modes and the impact noise but not the fundamental, so a low
    // value muffles the knock without changing its pitch.
    const float amps[] = {1.0f, 0.45f * brightness, 0.18f * brightness};
    const float decays[] = {1.0f, 0.55f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        Buffer mode = sine(hz * ratios[i], decay + 0.02f);
        // With hz 170 and decay 0.12 the modes are 170, 469 and 918 Hz, dying over 120, 66 and 36
        // ms.
        applyDecay(mode, decay * decays[i]);
        mixInto(out, mode, 0.0f, amps[i]);
    }
    Buffer hit = noise(0.008f, seed);
    highPass(hit, 1200.0f);
    lowPass(hit, 5000.0f + 3000.0f * brightness);
    applyDecay(hit, 0.006f);
    mixInto(out, hit, 0.0f, 0.6f * brightness);
    fadeIn(out, 0.0008f);
    return out;
}

Buffer bell(float hz, float decay) {
    Buffer out = silence(decay + 0.02f);
    // The top partial sits slightly off the harmonic series, but at 0.06 it only tints the attack.
    const float ratios[] = {1.0f, 2.0f, 3.0f, 4.2f};
    const float amps[] = {1.0f, 0.35f, 0.15f, 0.06f};
    const float decays[] = {1.0f, 0.65f, 0.45f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        Buffer p = sine(hz * ratios[i], decay + 0.02f);
        applyDecay(p, decay * decays[i]);
        mixInto(out, p, 0.0f, amps[i]);
    }
    fadeIn(out, 0.002f);
    return out;
}

Buffer metalBell(float hz, float decay) {
    Buffer out = silence(decay + 0.02f);
    // The last entry nearly doubles the fundamental. At 2100 Hz it gives 2112.6 Hz, and the pair
    // beats about 12.6 times a second, which is the shimmer.
    const float ratios[] = {1.0f, 2.32f, 4.25f, 6.63f, 1.006f};
    const float amps[] = {1.0f, 0.55f, 0.3f, 0.12f, 0.6f};
    const float decays[] = {1.0f, 0.6f, 0.35f, 0.2f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        Buffer p = sine(hz * ratios[i], decay + 0.02f);
        applyDecay(p, decay * decays[i]);
        mixInto(out, p, 0.0f, amps[i]);
    }
    fadeIn(out, 0.001f);
    return out;
}

Buffer thud(float fromHz, float toHz, float decay, std::uint32_t seed) {
    Buffer body = sweep(Wave::Sine, fromHz, toHz, decay + 0.02f);
    applyDecay(body, decay);
    // The noise is shorter than the tone and fades in 0.4 of its time, so it colours the impact
    // and leaves the falling sine to ring alone.
    Buffer dull = noise(decay * 0.6f + 0.01f, seed);
    lowPass(dull, 350.0f);
    lowPass(dull, 350.0f);
    normalize(dull, 1.0f);
    applyDecay(dull, decay * 0.4f);
    mixInto(body, dull, 0.0f, 0.5f);
    fadeIn(body, 0.001f);
    return body;
}

Buffer swish(float seconds, float lowHz, float highHz, float peakAt, std::uint32_t seed) {
    Buffer out = noise(seconds, seed);
    bandPass(out, lowHz, highHz, 2);
    normalize(out, 1.0f);
    // The clamp keeps time on both sides of the peak, since either side's length is a divisor
    // below; a peakAt of 0 or 1 would otherwise divide by zero.
    const float p = std::clamp(peakAt, 0.05f, 0.95f) * seconds;
    // Smooth rise and fall: a squared ramp on each side of the peak.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t < p ? t / p : 1.0f - (t - p) / (seconds - p);
        const float s = std::clamp(u, 0.0f, 1.0f);
        // This curve is flat at both ends, so the sound has no corner at its start, peak or end.
        // Halfway up the rise s is 0.5 and the gain is 0.25 * 2 = 0.5.
        out[i] *= s * s * (3.0f - 2.0f * s);
    }
    return out;
}

Buffer creak(float seconds, float fromHz, float toHz, float bodyHz, std::uint32_t seed) {
    Buffer pulses = silence(seconds);
    Buffer jitter = noise(seconds, seed);
    lowPass(jitter, 8.0f); // slow wander of the friction
    normalize(jitter, 1.0f);
    Buffer grain = noise(seconds, seed + 17u);
    double phase = 0.0;
    const double n = static_cast<double>(pulses.size());
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        const double u = i / n;
        // The glide is linear, and the jitter bends it by up to 18% either way. Midway from 55 to
        // 95 Hz the rate is 75 Hz, wandering between 61.5 and 88.5.
        const double hz = (fromHz + (toHz - fromHz) * u) * (1.0 + 0.18 * jitter[i]);
        // Summing the phase sample by sample lets the rate change without a jump. A pulse falls
        // each time a full cycle is completed.
        phase += hz / kRate;
        if (phase >= 1.0) {
            // Keeping the remainder, not resetting to 0, stops rounding to whole samples from
            // slowing the pulse rate.
            phase -= 1.0;
            // Stick-slip: each release is a little different in strength.
            pulses[i] = 0.6f + 0.4f * std::fabs(grain[i]);
        }
    }
    Buffer a = pulses, b = pulses;
    resonator(a, bodyHz, bodyHz * 0.12f);
    resonator(b, bodyHz * 2.1f, bodyHz * 0.2f);
    // Only the two resonances are mixed; the bare pulses just excite them and are not heard
    // directly.
    Buffer out = a;
    mixInto(out, b, 0.0f, 0.6f);
    highPass(out, 150.0f);
    lowPass(out, 4000.0f);
    normalize(out, 1.0f);
    return out;
}

Buffer click(float hz, float decay, std::uint32_t seed) {
    Buffer hit = noise(0.004f, seed);
    highPass(hit, 1500.0f);
    Buffer out = silence(decay + 0.01f);
    mixInto(out, hit);
    // Copied from the padded buffer, not from the 4 ms hit, so the resonator has room to go on
    // ringing after the hit.
    Buffer ring = out;
    resonator(ring, hz, hz * 0.08f);
    normalize(ring, 1.0f);
    mixInto(out, ring, 0.0f, 0.8f);
    applyDecay(out, decay);
    return out;
}

} // namespace Vellmora::content::sounds::parts

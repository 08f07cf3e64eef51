// Work at the shop: cleaning, building, shelves, the register and money.
#include "content/audio/sound_library.h"
#include "content/audio/sound_parts.h"

namespace Vellmora::content::sounds {

using namespace engine::synth;
using namespace parts;
using engine::makeClip;

namespace {

/// One stroke of a broom: bristles scratching (bright crackle over hiss) that rise
/// fast and fade slowly.
Buffer broomStroke(float seconds, std::uint32_t seed, float brightness) {
    // Uses seed and seed + 1, so two strokes need seeds at least 2 apart to differ fully.
    // Brightness raises only the lower edge of the hiss: 1.2 moves it from 900 to 1080 Hz.
    Buffer hiss = noise(seconds, seed);
    bandPass(hiss, 900.0f * brightness, 6500.0f, 2);
    normalize(hiss, 1.0f);
    Buffer scratch = impulses(seconds, 900.0f, seed + 1u);
    highPass(scratch, 1800.0f);
    lowPass(scratch, 7000.0f);
    normalize(scratch, 1.0f);
    mixInto(hiss, scratch, 0.0f, 0.5f);
    // Sweeping the cutoff down over hiss and scratch together makes the whole stroke duller
    // towards its end.
    lowPassSweep(hiss, 8000.0f, 3500.0f);
    // Times scale with the stroke's length: at 0.62 s the peak falls at about 0.19 s and the fade
    // ends exactly with the buffer.
    applyEnvelope(hiss,
                  {{0.0f, 0.0f}, {seconds * 0.3f, 1.0f}, {seconds * 0.55f, 0.7f}, {seconds, 0.0f}});
    return hiss;
}

/// A hammer on a plank: the hard strike, the plank's body and a short ring of the head.
Buffer hammerHit(float plankHz, std::uint32_t seed) {
    // Takes noise from seed, seed + 3 and seed + 5, so the callers' seeds 211 and 217 share none.
    Buffer out = knock(plankHz, 0.16f, seed, 1.0f);
    Buffer strike = noise(0.005f, seed + 3u);
    highPass(strike, 900.0f);
    mixInto(out, strike, 0.0f, 0.5f);
    mixInto(out, click(3100.0f, 0.05f, seed + 5u), 0.0f, 0.12f);
    return out;
}

/// Paper crinkling: crackle in a few bursts (`bursts` start times in seconds).
Buffer crinkle(float seconds, float density, std::uint32_t seed,
               std::initializer_list<std::pair<float, float>> envelope) {
    Buffer crackle = impulses(seconds, density, seed);
    bandPass(crackle, 1600.0f, 7500.0f, 1);
    // The resonance is made on a copy, because the raw crackle has to remain under it to keep its
    // sharp edges.
    Buffer body = crackle;
    resonator(body, 2800.0f, 1800.0f);
    mixInto(crackle, body, 0.0f, 1.5f);
    normalize(crackle, 1.0f);
    Buffer bed = noise(seconds, seed + 9u);
    bandPass(bed, 2500.0f, 8000.0f, 2);
    // Crackle is at a peak of 1 by now, so this sets the steady rustle a quarter as high beneath
    // it. Normalizing the sum instead would change that balance with each seed.
    normalize(bed, 0.25f);
    mixInto(crackle, bed);
    // The caller's last envelope point should equal the duration it passes, so that the paper
    // fades out just as the buffer ends.
    applyEnvelope(crackle, envelope);
    return crackle;
}

/// One banknote flicked by a thumb: a sharp papery snap and a soft flap of air.
Buffer flick(std::uint32_t seed, float brightness) {
    // Uses seed and seed + 1, which is why the flicks in banknotes step their seeds by 2.
    // Brightness raises the lower edge of the snap and leaves the flap alone.
    Buffer snap = noise(0.07f, seed);
    bandPass(snap, 1400.0f * brightness, 6500.0f, 2);
    normalize(snap, 1.0f);
    applyDecay(snap, 0.05f);
    fadeIn(snap, 0.001f);
    Buffer flap = noise(0.08f, seed + 1u);
    lowPass(flap, 700.0f);
    lowPass(flap, 700.0f);
    normalize(flap, 1.0f);
    applyEnvelope(flap, {{0.0f, 0.0f}, {0.015f, 1.0f}, {0.08f, 0.0f}});
    mixInto(snap, flap, 0.0f, 0.35f);
    return snap;
}

} // namespace

AudioClipPtr cleaning() {
    // Two strokes per loop, each wholly inside it: the loop point falls in silence.
    Buffer out = silence(2.0f);
    // The strokes start one second apart in a two-second loop, so the sweeping keeps an even beat
    // across the loop point. Changing the length or one start time alone makes it limp.
    mixInto(out, broomStroke(0.62f, 201u, 1.0f), 0.12f, 1.0f);
    mixInto(out, broomStroke(0.55f, 203u, 1.2f), 1.12f, 0.8f);
    finish(out, 0.5f, 0.01f);
    return makeClip("cleaning", std::move(out));
}

// The second blow is a little lower and softer, so the pair does not sound like one sample
// repeated. It has died by about 0.96 s, which leaves the loop point in silence. Across the loop
// the gaps are 0.68 and 0.92 s.
AudioClipPtr building() {
    Buffer out = silence(1.6f);
    mixInto(out, hammerHit(230.0f, 211u), 0.1f, 1.0f);
    mixInto(out, hammerHit(215.0f, 217u), 0.78f, 0.85f);
    finish(out, 0.7f, 0.01f);
    return makeClip("building", std::move(out));
}

AudioClipPtr locate() {
    Buffer out = silence(0.25f);
    Buffer tap = noise(0.06f, 221u);
    lowPass(tap, 900.0f);
    normalize(tap, 1.0f);
    applyDecay(tap, 0.05f);
    mixInto(out, tap, 0.0f, 0.5f);
    // The falling tone gives the product weight, while the filtered tap and the late, quiet click
    // supply the contact.
    Buffer body = sweep(Wave::Sine, 250.0f, 170.0f, 0.12f);
    applyDecay(body, 0.09f);
    fadeIn(body, 0.001f);
    mixInto(out, body, 0.0f, 0.55f);
    mixInto(out, click(1800.0f, 0.02f, 222u), 0.004f, 0.15f);
    finish(out, 0.6f);
    return makeClip("locate", std::move(out));
}

AudioClipPtr keyboardPress() {
    Buffer out = silence(0.09f);
    mixInto(out, click(3400.0f, 0.012f, 231u), 0.0f, 0.5f);
    Buffer thock = sweep(Wave::Sine, 270.0f, 200.0f, 0.05f);
    applyDecay(thock, 0.035f);
    fadeIn(thock, 0.001f);
    mixInto(out, thock, 0.002f, 0.45f);
    // The key coming back up: a quieter click 55 ms after the press. It lasts 20 ms, so it ends at
    // 75 ms, inside the 90 ms clip.
    mixInto(out, click(2900.0f, 0.01f, 232u), 0.055f, 0.18f);
    // The explicit 3 ms value suits a clip this short.
    finish(out, 0.5f, 0.003f);
    return makeClip("keyboard_press", std::move(out));
}

AudioClipPtr beep() {
    // A sine with a little of its third harmonic: clear, not piercing.
    Buffer out = sine(1850.0f, 0.13f);
    // 5550 is 3 * 1850; change both together, or the overtone stops being a harmonic.
    mixInto(out, sine(5550.0f, 0.13f), 0.0f, 0.12f);
    applyAdsr(out, {0.004f, 0.02f, 0.85f, 0.02f});
    finish(out, 0.45f, 0.004f);
    return makeClip("beep", std::move(out));
}

AudioClipPtr cashRegisterDone() {
    Buffer out = silence(1.05f);
    mixInto(out, click(2200.0f, 0.03f, 241u), 0.0f, 0.35f);
    mixInto(out, click(1700.0f, 0.03f, 242u), 0.05f, 0.3f);
    // The drawer's noise runs from 0.07 to 0.23 s. The bell comes in at 0.2 s and the stop at 0.22
    // s, so all three overlap and read as one action.
    Buffer drawer = noise(0.16f, 243u);
    bandPass(drawer, 300.0f, 2000.0f, 2);
    normalize(drawer, 1.0f);
    applyEnvelope(drawer, {{0.0f, 0.0f}, {0.04f, 1.0f}, {0.16f, 0.0f}});
    mixInto(out, drawer, 0.07f, 0.22f);
    mixInto(out, knock(240.0f, 0.08f, 244u, 0.5f), 0.22f, 0.35f);
    mixInto(out, metalBell(2100.0f, 0.75f), 0.2f, 0.45f);
    finish(out, 0.7f);
    return makeClip("cash_register_done", std::move(out));
}

AudioClipPtr cashRegisterError() {
    Buffer out = silence(0.5f);
    const float notes[] = {233.0f, 196.0f};
    // The buzzes start at 0.02 and 0.24 s and last 0.17 s each, which leaves 50 ms of silence
    // between them. The pitch falls from the first to the second.
    for (int i = 0; i < 2; ++i) {
        Buffer buzz = square(notes[i], 0.17f);
        // The sine strengthens the fundamental, and the two filters then take the harsh edge off
        // the square wave's upper harmonics.
        mixInto(buzz, sine(notes[i], 0.17f), 0.0f, 0.8f);
        lowPass(buzz, 1300.0f);
        lowPass(buzz, 2600.0f);
        applyAdsr(buzz, {0.008f, 0.03f, 0.8f, 0.04f});
        mixInto(out, buzz, 0.02f + 0.22f * static_cast<float>(i), 1.0f);
    }
    finish(out, 0.5f);
    return makeClip("cash_register_error", std::move(out));
}

AudioClipPtr coin() {
    Buffer out = silence(0.55f);
    // Both notes share this timbre: a sine, a softened square for edge and a quiet octave. The
    // envelope is left to the caller, since the first note is cut short and the second rings out.
    const auto note = [](float hz, float seconds) {
        Buffer n = sine(hz, seconds);
        Buffer edge = square(hz, seconds);
        lowPass(edge, 3500.0f);
        mixInto(n, edge, 0.0f, 0.25f);
        mixInto(n, sine(hz * 2.0f, seconds), 0.0f, 0.15f);
        return n;
    };
    Buffer first = note(987.8f, 0.075f);
    applyAdsr(first, {0.002f, 0.02f, 0.8f, 0.008f});
    Buffer second = note(1318.5f, 0.46f);
    applyDecay(second, 0.45f);
    fadeIn(second, 0.002f);
    mixInto(out, first, 0.005f, 1.0f);
    // The second note, a fourth higher, enters 5 ms before the first ends, so the step has no hole
    // in it.
    mixInto(out, second, 0.075f, 1.0f);
    finish(out, 0.55f);
    return makeClip("coin", std::move(out));
}

// Each variant has its own length, density and rhythm of bursts, not just another seed. The
// wrapped number also goes into the clip's name, so paperCrease(4) gives paper_crease_1.
AudioClipPtr paperCrease(int variant) {
    const int v = wrapVariant(variant, kPaperCreaseVariants);
    Buffer out;
    switch (v) {
    case 0:
        out = crinkle(0.42f, 500.0f, 251u,
                      {{0.0f, 0.0f}, {0.04f, 1.0f}, {0.14f, 0.4f}, {0.2f, 0.9f}, {0.42f, 0.0f}});
        break;
    case 1:
        out = crinkle(0.36f, 650.0f, 257u,
                      {{0.0f, 0.0f}, {0.02f, 0.8f}, {0.1f, 1.0f}, {0.22f, 0.3f}, {0.36f, 0.0f}});
        break;
    // Wrapping leaves only 2 to arrive here. A higher variant count would need its own case, or
    // the extra numbers would repeat this recipe.
    default:
        out = crinkle(0.48f, 420.0f, 263u,
                      {{0.0f, 0.0f},
                       {0.05f, 0.7f},
                       {0.12f, 0.3f},
                       {0.24f, 1.0f},
                       {0.3f, 0.5f},
                       {0.48f, 0.0f}});
        break;
    }
    finish(out, 0.5f);
    return makeClip("paper_crease_" + std::to_string(v), std::move(out));
}

AudioClipPtr banknotes(int variant) {
    const int v = wrapVariant(variant, kBanknoteVariants);
    Buffer out = silence(0.4f);
    // Variants start at 271, 282 and 293. The longest, with three flicks, uses six seeds in a row,
    // so a spacing of 11 keeps them apart.
    const std::uint32_t seed = 271u + static_cast<std::uint32_t>(v) * 11u;
    switch (v) {
    case 0:
        mixInto(out, flick(seed, 1.0f), 0.01f, 1.0f);
        mixInto(out, flick(seed + 2u, 1.15f), 0.13f, 0.85f);
        break;
    case 1:
        mixInto(out, flick(seed, 1.1f), 0.01f, 0.9f);
        mixInto(out, flick(seed + 2u, 0.95f), 0.1f, 1.0f);
        mixInto(out, flick(seed + 4u, 1.2f), 0.2f, 0.7f);
        break;
    default:
        mixInto(out, flick(seed, 0.9f), 0.01f, 1.0f);
        mixInto(out, flick(seed + 2u, 1.05f), 0.17f, 0.75f);
        break;
    }
    finish(out, 0.5f);
    return makeClip("banknotes_" + std::to_string(v), std::move(out));
}

} // namespace Vellmora::content::sounds

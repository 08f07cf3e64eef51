// Doors, furniture and the player's body.
#include <cmath>

#include "content/audio/sound_library.h"
#include "content/audio/sound_parts.h"

namespace Vellmora::content::sounds {

using namespace engine::synth;
using namespace parts;
using engine::makeClip;

AudioClipPtr doorOpen() {
    Buffer out = silence(1.1f);
    mixInto(out, click(2600.0f, 0.03f, 11u), 0.0f, 0.45f);
    mixInto(out, knock(170.0f, 0.12f, 12u, 0.6f), 0.015f, 0.5f);
    Buffer hinge = creak(0.9f, 55.0f, 95.0f, 640.0f, 13u);
    // Envelope points are pairs of time in seconds and level, so the last one has to match the
    // creak's 0.9 s length.
    applyEnvelope(hinge, {{0.0f, 0.0f}, {0.12f, 0.7f}, {0.45f, 1.0f}, {0.7f, 0.6f}, {0.9f, 0.0f}});
    mixInto(out, hinge, 0.12f, 0.42f);
    Buffer air = swish(0.8f, 120.0f, 700.0f, 0.5f, 14u);
    mixInto(out, air, 0.15f, 0.08f);
    finish(out, 0.7f);
    return makeClip("door_open", std::move(out));
}

// The rush of air peaks at 0.8 * 0.14 = 0.112 s, right around the impact. Thud and knock both
// start at 0.1 s so that they fuse into one blow; move them together. The two latch clicks follow
// 60 and 75 ms later.
AudioClipPtr doorClose() {
    Buffer out = silence(0.6f);
    mixInto(out, swish(0.14f, 150.0f, 900.0f, 0.8f, 21u), 0.0f, 0.12f);
    mixInto(out, thud(120.0f, 58.0f, 0.3f, 22u), 0.1f, 0.9f);
    mixInto(out, knock(150.0f, 0.16f, 23u, 0.7f), 0.1f, 0.6f);
    mixInto(out, click(3100.0f, 0.03f, 24u), 0.16f, 0.35f);
    mixInto(out, click(1900.0f, 0.025f, 25u), 0.175f, 0.2f);
    finish(out, 0.75f);
    return makeClip("door_close", std::move(out));
}

AudioClipPtr cabinetOpen() {
    Buffer out = silence(0.55f);
    mixInto(out, knock(330.0f, 0.06f, 31u, 0.8f), 0.0f, 0.5f);
    mixInto(out, click(2300.0f, 0.02f, 32u), 0.004f, 0.25f);
    // Shorter, higher and with a higher body resonance than the creak in doorOpen, which makes the
    // door sound smaller.
    Buffer hinge = creak(0.36f, 120.0f, 170.0f, 1050.0f, 33u);
    applyEnvelope(hinge, {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.25f, 0.5f}, {0.36f, 0.0f}});
    mixInto(out, hinge, 0.07f, 0.22f);
    finish(out, 0.6f);
    return makeClip("cabinet_open", std::move(out));
}

AudioClipPtr drawerOpen() {
    Buffer out = silence(0.6f);
    Buffer slide = noise(0.4f, 41u);
    bandPass(slide, 180.0f, 1400.0f, 2);
    // Runners bump at a steady rate as the drawer moves: a rough amplitude wobble.
    Buffer bumps = tone(Wave::Triangle, 32.0f, 0.4f);
    // Maps a wave between -1 and 1 to the range 0.3 to 1.0, so the slide dips between bumps but
    // never drops out. At 32 Hz the 0.4 s slide gets about 13 bumps.
    for (float& b : bumps)
        b = 0.65f + 0.35f * b;
    multiply(slide, bumps);
    // Normalizing after the wobble restores a full peak, so the envelope and the mix gain alone
    // decide the loudness.
    normalize(slide, 1.0f);
    applyEnvelope(slide, {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.28f, 0.8f}, {0.4f, 0.0f}});
    mixInto(out, slide, 0.0f, 0.4f);
    // The stop lands 20 ms before the slide has ended, leaving no gap between them.
    mixInto(out, knock(210.0f, 0.1f, 42u, 0.5f), 0.38f, 0.45f);
    finish(out, 0.6f);
    return makeClip("drawer_open", std::move(out));
}

// The lid's rising tone and its air both run from 0.03 to 0.28 s, and the second knock starts
// exactly there, as the lid reaches its stop. Changing the lid's length means moving that knock
// too.
AudioClipPtr binOpen() {
    Buffer out = silence(0.45f);
    mixInto(out, knock(420.0f, 0.04f, 51u, 0.9f), 0.0f, 0.4f);
    Buffer lid = sweep(Wave::Sine, 170.0f, 260.0f, 0.25f);
    applyEnvelope(lid, {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.25f, 0.0f}});
    mixInto(out, lid, 0.03f, 0.25f);
    mixInto(out, swish(0.25f, 300.0f, 1500.0f, 0.4f, 52u), 0.03f, 0.18f);
    mixInto(out, knock(290.0f, 0.08f, 53u, 0.7f), 0.28f, 0.45f);
    finish(out, 0.6f);
    return makeClip("bin_open", std::move(out));
}

AudioClipPtr binClose() {
    Buffer out = silence(0.4f);
    mixInto(out, swish(0.1f, 300.0f, 1800.0f, 0.7f, 61u), 0.0f, 0.15f);
    mixInto(out, thud(170.0f, 100.0f, 0.14f, 62u), 0.08f, 0.8f);
    mixInto(out, knock(360.0f, 0.08f, 63u, 0.8f), 0.08f, 0.5f);
    // A lighter, higher knock 50 ms after the impact: the lid bouncing once.
    Buffer rattle = knock(520.0f, 0.05f, 64u, 0.6f);
    mixInto(out, rattle, 0.13f, 0.18f);
    finish(out, 0.7f);
    return makeClip("bin_close", std::move(out));
}

AudioClipPtr signFlip() {
    Buffer out = silence(0.5f);
    mixInto(out, swish(0.16f, 400.0f, 2200.0f, 0.6f, 71u), 0.0f, 0.25f);
    // The swish peaks at about 0.096 s, just before this first knock. The second is higher,
    // shorter and half as strong, so it reads as a rebound.
    mixInto(out, knock(260.0f, 0.09f, 72u, 0.8f), 0.12f, 0.7f);
    mixInto(out, knock(300.0f, 0.06f, 73u, 0.6f), 0.23f, 0.35f);
    // The little chain it hangs from jingles on the first knock.
    mixInto(out, click(4300.0f, 0.05f, 74u), 0.125f, 0.08f);
    mixInto(out, click(5700.0f, 0.04f, 75u), 0.135f, 0.06f);
    finish(out, 0.65f);
    return makeClip("sign_flip", std::move(out));
}

AudioClipPtr itemGrab() {
    Buffer out = silence(0.18f);
    mixInto(out, swish(0.15f, 800.0f, 4000.0f, 0.35f, 81u), 0.0f, 0.45f);
    Buffer blip = sweep(Wave::Sine, 480.0f, 760.0f, 0.09f);
    // With a sustain of 0 the blip has died away after 4 + 70 ms, before its 90 ms are over.
    applyAdsr(blip, {0.004f, 0.07f, 0.0f, 0.01f});
    mixInto(out, blip, 0.02f, 0.35f);
    finish(out, 0.5f);
    return makeClip("item_grab", std::move(out));
}

AudioClipPtr breathing() {
    Buffer out = silence(1.45f);
    // Breath in: airier and quieter; breath out: warmer, longer and a little louder.
    Buffer in = noise(0.55f, 91u);
    bandPass(in, 350.0f, 2600.0f, 2);
    // The filter works in place, so the body is a copy: the dry noise stays intact and the
    // resonant part is added on top of it. Normalizing afterwards undoes the level gained by that
    // mix.
    Buffer inBody = in;
    resonator(inBody, 1100.0f, 700.0f);
    mixInto(in, inBody, 0.0f, 1.5f);
    normalize(in, 1.0f);
    applyEnvelope(in, {{0.0f, 0.0f}, {0.3f, 0.8f}, {0.45f, 0.9f}, {0.55f, 0.0f}});
    Buffer outBreath = noise(0.7f, 92u);
    bandPass(outBreath, 200.0f, 1400.0f, 2);
    Buffer outBody = outBreath;
    resonator(outBody, 700.0f, 500.0f);
    mixInto(outBreath, outBody, 0.0f, 1.5f);
    normalize(outBreath, 1.0f);
    applyEnvelope(outBreath, {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.35f, 0.7f}, {0.7f, 0.0f}});
    // The breath in ends at 0.6 s and the breath out begins at 0.7 s, which leaves a short pause
    // between them.
    mixInto(out, in, 0.05f, 0.7f);
    mixInto(out, outBreath, 0.7f, 1.0f);
    finish(out, 0.35f, 0.02f);
    return makeClip("breathing", std::move(out));
}

AudioClipPtr jump() {
    Buffer out = silence(0.3f);
    // An early peak, 48 ms in, keeps the cloth close to the push-off thud at time 0.
    mixInto(out, swish(0.24f, 300.0f, 2500.0f, 0.2f, 101u), 0.0f, 0.4f);
    mixInto(out, thud(140.0f, 80.0f, 0.1f, 102u), 0.0f, 0.6f);
    finish(out, 0.6f);
    return makeClip("jump", std::move(out));
}

// The variant shifts pitch, scuff timing and noise together. For example, variant 5 wraps to 1:
// pitch 0.92, scuff at 25 ms, seed 118.
AudioClipPtr footstep(int variant) {
    const int v = wrapVariant(variant, kFootstepVariants);
    // Both tables are indexed by the wrapped variant, so they need an entry for each of
    // kFootstepVariants.
    const float pitch[] = {1.0f, 0.92f, 1.08f, 0.97f};
    const float scuffAt[] = {0.02f, 0.025f, 0.015f, 0.03f};
    // A step uses seed, seed + 1 and seed + 2; spacing the variants by 7 keeps their noise from
    // repeating one another.
    const std::uint32_t seed = 111u + static_cast<std::uint32_t>(v) * 7u;
    Buffer out = silence(0.22f);
    Buffer heel = noise(0.09f, seed);
    lowPass(heel, 420.0f * pitch[v]);
    // The second pass steepens the cutoff, leaving a duller heel than one pass would.
    lowPass(heel, 420.0f * pitch[v]);
    normalize(heel, 1.0f);
    applyDecay(heel, 0.06f);
    fadeIn(heel, 0.002f);
    mixInto(out, heel, 0.0f, 0.8f);
    mixInto(out, thud(110.0f * pitch[v], 75.0f * pitch[v], 0.06f, seed + 1u), 0.0f, 0.5f);
    mixInto(out, swish(0.08f, 1500.0f, 5000.0f, 0.3f, seed + 2u), scuffAt[v], 0.12f);
    finish(out, 0.5f);
    return makeClip("footstep_" + std::to_string(v), std::move(out));
}

} // namespace Vellmora::content::sounds

#pragma once
// Recurring ingredients of the game's sound recipes (a knock, a bell, a swish, a
// creak), built from the engine's synthesizer.
#include <cstdint>

#include "engine/audio/synth.h"

namespace Vellmora::content::sounds::parts {

using engine::synth::Buffer;

/// A struck wooden body: three inharmonic modes of a bar at `hz` falling over
/// `decay` seconds (to -60 dB), with a short noise transient for the impact.
Buffer knock(float hz, float decay, std::uint32_t seed, float brightness = 1.0f);
/// A soft bell or chime at `hz`: harmonic partials, the upper ones fading sooner.
Buffer bell(float hz, float decay);
/// A metal-edged bell for the register: inharmonic partials that shimmer.
Buffer metalBell(float hz, float decay);
/// A low impact (a body landing, a door meeting its frame): a falling sine plus
/// muffled noise.
Buffer thud(float fromHz, float toHz, float decay, std::uint32_t seed);
/// Air or cloth moving: band-limited noise swelling and fading over `seconds`;
/// `peakAt` (0 to 1) is where in the sound it is loudest.
Buffer swish(float seconds, float lowHz, float highHz, float peakAt, std::uint32_t seed);
/// Friction of a hinge: a jittering stick-slip pulse train gliding from `fromHz` to
/// `toHz`, coloured by two wooden resonances.
Buffer creak(float seconds, float fromHz, float toHz, float bodyHz, std::uint32_t seed);
/// A small hard click (a latch, a key) ringing at `hz`.
Buffer click(float hz, float decay, std::uint32_t seed);

/// A variant number brought into [0, count): variants wrap round both ways.
inline int wrapVariant(int variant, int count) {
    return ((variant % count) + count) % count;
}

} // namespace Vellmora::content::sounds::parts

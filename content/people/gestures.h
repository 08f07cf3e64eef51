#pragma once
// The townspeople's gestures for the engine's procedural biped: waving, paying at the
// counter, talking, sweeping and scanning. Every character the game builds knows them
// by these trigger names.
#include "engine/animation/procedural_biped.h"

namespace Vellmora::content {

engine::Gesture waveGesture();
engine::Gesture payGesture();
engine::Gesture talkGesture();
engine::Gesture sweepGesture();
engine::Gesture scanGesture();

/// Registers the five under the triggers "Wave", "Pay", "Talk", "Sweep" and "Scan".
void addPeopleGestures(engine::ProceduralBiped& biped);

} // namespace Vellmora::content

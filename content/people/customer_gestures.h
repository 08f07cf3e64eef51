#pragma once
// What a customer does with its hands: two ways of talking (the triggers "Talk0" and
// "Talk1", one drawn at random each time it speaks) and reaching for a product on a
// shelf ("Grab").
#include "engine/animation/procedural_biped.h"

namespace Vellmora::content {

engine::Gesture talkWithBothHandsGesture();
engine::Gesture shrugAndPointGesture();
engine::Gesture grabGesture();
/// Adds "Talk0", "Talk1" and "Grab" to a customer's biped.
void addCustomerGestures(engine::ProceduralBiped& biped);

} // namespace Vellmora::content

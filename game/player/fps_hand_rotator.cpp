#include "game/player/fps_hand_rotator.h"

namespace Vellmora {

void FPSHandRotator::onAwake() {} // unbuilt
void FPSHandRotator::onDestroy() {} // unbuilt
void FPSHandRotator::Switch_Hand(Hand_Type) {} // unbuilt
engine::Routine FPSHandRotator::Switch_Hand_InTime(Hand_Type, float) { co_return; } // unbuilt
void FPSHandRotator::AnimateHand(InteractionType) {} // unbuilt
void FPSHandRotator::Hide_HandParent() {} // unbuilt
void FPSHandRotator::Show_HandParent() {} // unbuilt
Hand_Type FPSHandRotator::CurrentHand() { return {}; } // unbuilt

} // namespace Vellmora

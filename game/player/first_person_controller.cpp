#include "game/player/first_person_controller.h"

namespace Vellmora {

void FirstPersonController::onAwake() {} // unbuilt
void FirstPersonController::onStart() {} // unbuilt
void FirstPersonController::onUpdate() {} // unbuilt
void FirstPersonController::onLateUpdate() {} // unbuilt
void FirstPersonController::onDestroy() {} // unbuilt
void FirstPersonController::Jump() {} // unbuilt
void FirstPersonController::Play_Player_Walk() {} // unbuilt
void FirstPersonController::JumpAndGravity() {} // unbuilt
void FirstPersonController::GroundedCheck() {} // unbuilt
void FirstPersonController::Move() {} // unbuilt
void FirstPersonController::RotationUpdate() {} // unbuilt
float FirstPersonController::SnapToThousandths(float) { return {}; } // unbuilt
engine::Routine FirstPersonController::ResetJump() { co_return; } // unbuilt
void FirstPersonController::spendStamina() {} // unbuilt
bool FirstPersonController::handIsFree() const { return {}; } // unbuilt
bool FirstPersonController::isCarrying() const { return {}; } // unbuilt

} // namespace Vellmora

#include "game/people/civilian_controller.h"

namespace Vellmora {

void CivilianController::onEnable() {} // unbuilt
void CivilianController::onStart() {} // unbuilt
void CivilianController::onUpdate() {} // unbuilt
void CivilianController::onTriggerEnter(engine::Collider&) {} // unbuilt
void CivilianController::onTriggerExit(engine::Collider&) {} // unbuilt
void CivilianController::SpeakwithHero() {} // unbuilt
void CivilianController::GoToHome(engine::GameObject&) {} // unbuilt
void CivilianController::OutFromHome() {} // unbuilt
void CivilianController::GoSomewhere() {} // unbuilt
void CivilianController::GoAfterShopping() {} // unbuilt
int CivilianController::MakePayment(int) { return {}; } // unbuilt
void CivilianController::ClearMyBasket() {} // unbuilt
engine::Routine CivilianController::SetTargetAndWalk() { co_return; } // unbuilt
void CivilianController::SetTargetAndWalkToHome(engine::GameObject&) {} // unbuilt
void CivilianController::GoToTarget() {} // unbuilt
CashRegister* CivilianController::NearestRegister(engine::Vec3) { return {}; } // unbuilt
std::vector<SellableObject*> CivilianController::AcceptableProducts() { return {}; } // unbuilt
void CivilianController::DecisionCheck() {} // unbuilt
void CivilianController::ShoppingDecision() {} // unbuilt
void CivilianController::ArriveAtProduct() {} // unbuilt
void CivilianController::ArriveAtRegister() {} // unbuilt
void CivilianController::WaitAtRegister() {} // unbuilt
engine::Routine CivilianController::GrabIt() { co_return; } // unbuilt
void CivilianController::HeadForRegisterOrLeave() {} // unbuilt
std::vector<int> PaymentCandidates(int) { return {}; } // unbuilt

} // namespace Vellmora

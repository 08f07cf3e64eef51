/*
 * Nearly every method here only records its name through Unbuilt::Reached and changes nothing in
 * the civilian: target, status and basket stay as they were. MakePayment is the exception and
 * returns a real result. Methods with a return type hand back an empty value or a finished
 * routine, which callers must be ready for.
 */
#include "game/people/civilian_controller.h"
#include "game/core/unbuilt.h"
#include "game/people/payment.h"

namespace Vellmora {

// The class prefix in these names matters: Unbuilt::ReachedAny finds them by how they start, for
// example with "CivilianController::".
void CivilianController::onEnable() {
    Unbuilt::Reached("CivilianController::onEnable");
} // unbuilt
void CivilianController::onStart() {
    Unbuilt::Reached("CivilianController::onStart");
} // unbuilt
void CivilianController::onUpdate() {
    Unbuilt::Reached("CivilianController::onUpdate");
} // unbuilt
void CivilianController::onTriggerEnter(engine::Collider&) {
    Unbuilt::Reached("CivilianController::onTriggerEnter");
} // unbuilt
void CivilianController::onTriggerExit(engine::Collider&) {
    Unbuilt::Reached("CivilianController::onTriggerExit");
} // unbuilt
void CivilianController::SpeakwithHero() {
    Unbuilt::Reached("CivilianController::SpeakwithHero");
} // unbuilt
void CivilianController::GoToHome(engine::GameObject&) {
    Unbuilt::Reached("CivilianController::GoToHome");
} // unbuilt
void CivilianController::OutFromHome() {
    Unbuilt::Reached("CivilianController::OutFromHome");
} // unbuilt
void CivilianController::GoSomewhere() {
    Unbuilt::Reached("CivilianController::GoSomewhere");
} // unbuilt
void CivilianController::GoAfterShopping() {
    Unbuilt::Reached("CivilianController::GoAfterShopping");
} // unbuilt
// Passes the total on unchecked and returns the answer unchanged; neither the basket nor the
// status is touched.
int CivilianController::MakePayment(int total) {
    return ChoosePayment(total);
}
void CivilianController::ClearMyBasket() {
    Unbuilt::Reached("CivilianController::ClearMyBasket");
} // unbuilt
// The co_return makes this body a coroutine; it ends without waiting for anything. The name is
// recorded when the body runs, which need not be at the call.
engine::Routine CivilianController::SetTargetAndWalk() {
    Unbuilt::Reached("CivilianController::SetTargetAndWalk");
    co_return;
} // unbuilt
void CivilianController::SetTargetAndWalkToHome(engine::GameObject&) {
    Unbuilt::Reached("CivilianController::SetTargetAndWalkToHome");
} // unbuilt
void CivilianController::GoToTarget() {
    Unbuilt::Reached("CivilianController::GoToTarget");
} // unbuilt
// The empty braces give a null pointer, the same answer as when no register is placed, so callers
// must test it before use.
CashRegister* CivilianController::NearestRegister(engine::Vec3) {
    Unbuilt::Reached("CivilianController::NearestRegister");
    return {};
} // unbuilt
// The list is empty, so a caller that picks an entry has to check for that first.
std::vector<SellableObject*> CivilianController::AcceptableProducts() {
    Unbuilt::Reached("CivilianController::AcceptableProducts");
    return {};
} // unbuilt
void CivilianController::DecisionCheck() {
    Unbuilt::Reached("CivilianController::DecisionCheck");
} // unbuilt
void CivilianController::ShoppingDecision() {
    Unbuilt::Reached("CivilianController::ShoppingDecision");
} // unbuilt
void CivilianController::ArriveAtProduct() {
    Unbuilt::Reached("CivilianController::ArriveAtProduct");
} // unbuilt
void CivilianController::ArriveAtRegister() {
    Unbuilt::Reached("CivilianController::ArriveAtRegister");
} // unbuilt
void CivilianController::WaitAtRegister() {
    Unbuilt::Reached("CivilianController::WaitAtRegister");
} // unbuilt
engine::Routine CivilianController::GrabIt() {
    Unbuilt::Reached("CivilianController::GrabIt");
    co_return;
} // unbuilt
void CivilianController::HeadForRegisterOrLeave() {
    Unbuilt::Reached("CivilianController::HeadForRegisterOrLeave");
} // unbuilt

} // namespace Vellmora

/*
 * Passes the name of the called function to Unbuilt::Reached and goes no further: agents, flags
 * and salary arguments are left as they are, and IsPathValid answers false whatever point it is
 * given.
 */
#include "game/people/staff.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void CashierController::onEnable() {
    Unbuilt::Reached("CashierController::onEnable");
} // unbuilt
void CashierController::onUpdate() {
    Unbuilt::Reached("CashierController::onUpdate");
} // unbuilt
engine::Routine CashierController::ScanAndGetPayment() {
    Unbuilt::Reached("CashierController::ScanAndGetPayment");
    // Makes the function a coroutine, so it can yield a Routine without a return statement; it
    // ends right after the report.
    co_return;
} // unbuilt
void CleanerController::onEnable() {
    Unbuilt::Reached("CleanerController::onEnable");
} // unbuilt
void CleanerController::onUpdate() {
    Unbuilt::Reached("CleanerController::onUpdate");
} // unbuilt
bool CleanerController::IsPathValid(engine::Vec3) {
    Unbuilt::Reached("CleanerController::IsPathValid");
    return {};
} // unbuilt
engine::Routine CleanerController::CleanIt() {
    Unbuilt::Reached("CleanerController::CleanIt");
    co_return;
} // unbuilt
void PayDailySalary(bool&, int) {
    Unbuilt::Reached("PayDailySalary");
} // unbuilt

} // namespace Vellmora

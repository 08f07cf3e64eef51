#include "game/people/staff.h"

namespace Vellmora {

void CashierController::onEnable() {} // unbuilt
void CashierController::onUpdate() {} // unbuilt
engine::Routine CashierController::ScanAndGetPayment() { co_return; } // unbuilt
void CleanerController::onEnable() {} // unbuilt
void CleanerController::onUpdate() {} // unbuilt
bool CleanerController::IsPathValid(engine::Vec3) { return {}; } // unbuilt
engine::Routine CleanerController::CleanIt() { co_return; } // unbuilt
void PayDailySalary(bool&, int) {} // unbuilt

} // namespace Vellmora

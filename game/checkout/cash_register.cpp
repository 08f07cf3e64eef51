#include "game/checkout/cash_register.h"

namespace Vellmora {

void CashRegister::PutProductsYouGrabbed(CivilianController&, const std::vector<engine::Ref<engine::GameObject>>&) {} // unbuilt
void CashRegister::Scan(SellableObject&) {} // unbuilt
void CashRegister::Click_Button_Keyboard(int) {} // unbuilt
void CashRegister::Click_Button_Remove() {} // unbuilt
void CashRegister::Click_Button_Process() {} // unbuilt
void CashRegister::AddBanknote(int) {} // unbuilt
void CashRegister::Click_Button_Process_ByCashier() {} // unbuilt
void CashRegister::StartMove(engine::GameObject&, engine::Vec3, float) {} // unbuilt
std::string CashRegister::EnteredDigits() const { return {}; } // unbuilt
engine::Routine CashRegister::MoveToPosition(engine::Ref<engine::GameObject>, engine::Vec3, float) { co_return; } // unbuilt
engine::Routine CashRegister::ShowShoppingDone() { co_return; } // unbuilt
engine::Routine CashRegister::ShowError() { co_return; } // unbuilt
void CashRegister::CompleteSale() {} // unbuilt
void CashRegister::ShowChangePanels() {} // unbuilt
bool CashRegister::Debounced() { return {}; } // unbuilt
std::string CashRegister::Symbol() const { return {}; } // unbuilt
void BanknoteScript::onStart() {} // unbuilt
void BanknoteScript::Select_Banknote() {} // unbuilt
void KeyboardKey::Click() {} // unbuilt

} // namespace Vellmora

#include "game/checkout/cash_register.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void CashRegister::PutProductsYouGrabbed(CivilianController&,
                                         const std::vector<engine::Ref<engine::GameObject>>&) {
    Unbuilt::Reached("CashRegister::PutProductsYouGrabbed");
} // unbuilt
void CashRegister::Scan(SellableObject&) {
    Unbuilt::Reached("CashRegister::Scan");
} // unbuilt
void CashRegister::Click_Button_Keyboard(int) {
    Unbuilt::Reached("CashRegister::Click_Button_Keyboard");
} // unbuilt
void CashRegister::Click_Button_Remove() {
    Unbuilt::Reached("CashRegister::Click_Button_Remove");
} // unbuilt
void CashRegister::Click_Button_Process() {
    Unbuilt::Reached("CashRegister::Click_Button_Process");
} // unbuilt
void CashRegister::AddBanknote(int) {
    Unbuilt::Reached("CashRegister::AddBanknote");
} // unbuilt
void CashRegister::Click_Button_Process_ByCashier() {
    Unbuilt::Reached("CashRegister::Click_Button_Process_ByCashier");
} // unbuilt
void CashRegister::StartMove(engine::GameObject&, engine::Vec3, float) {
    Unbuilt::Reached("CashRegister::StartMove");
} // unbuilt
std::string CashRegister::EnteredDigits() const {
    Unbuilt::Reached("CashRegister::EnteredDigits");
    return {};
} // unbuilt
engine::Routine CashRegister::MoveToPosition(engine::Ref<engine::GameObject>, engine::Vec3, float) {
    Unbuilt::Reached("CashRegister::MoveToPosition");
    co_return;
} // unbuilt
engine::Routine CashRegister::ShowShoppingDone() {
    Unbuilt::Reached("CashRegister::ShowShoppingDone");
    co_return;
} // unbuilt
engine::Routine CashRegister::ShowError() {
    Unbuilt::Reached("CashRegister::ShowError");
    co_return;
} // unbuilt
void CashRegister::CompleteSale() {
    Unbuilt::Reached("CashRegister::CompleteSale");
} // unbuilt
void CashRegister::ShowChangePanels() {
    Unbuilt::Reached("CashRegister::ShowChangePanels");
} // unbuilt
bool CashRegister::Debounced() {
    Unbuilt::Reached("CashRegister::Debounced");
    return {};
} // unbuilt
std::string CashRegister::Symbol() const {
    Unbuilt::Reached("CashRegister::Symbol");
    return {};
} // unbuilt
void BanknoteScript::onStart() {
    Unbuilt::Reached("BanknoteScript::onStart");
} // unbuilt
void BanknoteScript::Select_Banknote() {
    Unbuilt::Reached("BanknoteScript::Select_Banknote");
} // unbuilt
void KeyboardKey::Click() {
    Unbuilt::Reached("KeyboardKey::Click");
} // unbuilt

} // namespace Vellmora

/*
 * Of the functions here, GetSellingPrice is the one that does its own work, reading a product's
 * saved price from Prefs. The others pass their names to Unbuilt::Reached and leave slots,
 * products and price tags untouched.
 */
#include "game/store/stock.h"
#include "engine/core/engine.h"
#include "game/core/saved_keys.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void ArrayableArea::onAwake() {
    Unbuilt::Reached("ArrayableArea::onAwake");
} // unbuilt
void ArrayableArea::onStart() {
    Unbuilt::Reached("ArrayableArea::onStart");
} // unbuilt
void ArrayableArea::AddItem(int, SellableObject&) {
    Unbuilt::Reached("ArrayableArea::AddItem");
} // unbuilt
void ArrayableArea::RemoveItem(int) {
    Unbuilt::Reached("ArrayableArea::RemoveItem");
} // unbuilt
void ArrayableArea::DestroyAllProducts() {
    Unbuilt::Reached("ArrayableArea::DestroyAllProducts");
} // unbuilt
engine::Routine ArrayableArea::ApplySlotMarks() {
    Unbuilt::Reached("ArrayableArea::ApplySlotMarks");
    // This statement is what makes the function a coroutine; without it the body would need to
    // return a Routine itself.
    co_return;
} // unbuilt
void PlacablePoint::onStart() {
    Unbuilt::Reached("PlacablePoint::onStart");
} // unbuilt
void SellableObject::onStart() {
    Unbuilt::Reached("SellableObject::onStart");
} // unbuilt
// The price is looked up by Name, so products sharing a Name share one saved price. This is not a
// pure read: the field is overwritten, and code that reads SellingPrice directly sees the saved
// price only after a call to this.
int SellableObject::GetSellingPrice() {
    // No saved price, or a saved 0, keeps the product's own.
    const int stored = engine::Prefs::getInt(Keys::ProducSellingPrice(Name), 0);
    // With an own price of 10 and a saved 15, the field becomes 15 and 15 is returned. If the
    // saved price later goes missing, the field still holds 15, because the 10 is not kept here.
    if (stored != 0) SellingPrice = stored;
    return SellingPrice;
}
void SellableObject::CollapseAndDestroy() {
    Unbuilt::Reached("SellableObject::CollapseAndDestroy");
} // unbuilt
engine::Routine SellableObject::OrphanCheck() {
    Unbuilt::Reached("SellableObject::OrphanCheck");
    co_return;
} // unbuilt
void TriggerScript::onAwake() {
    Unbuilt::Reached("TriggerScript::onAwake");
} // unbuilt
void TriggerScript::onDestroy() {
    Unbuilt::Reached("TriggerScript::onDestroy");
} // unbuilt
void TriggerScript::onTriggerEnter(engine::Collider&) {
    Unbuilt::Reached("TriggerScript::onTriggerEnter");
} // unbuilt
void TriggerScript::onTriggerExit(engine::Collider&) {
    Unbuilt::Reached("TriggerScript::onTriggerExit");
} // unbuilt
void FloorScript::SetPriceDetails(SellableObject&) {
    Unbuilt::Reached("FloorScript::SetPriceDetails");
} // unbuilt
void FloorScript::UpdatePriceDetails() {
    Unbuilt::Reached("FloorScript::UpdatePriceDetails");
} // unbuilt
void FloorScript::CheckPriceOnTag() {
    Unbuilt::Reached("FloorScript::CheckPriceOnTag");
} // unbuilt
void FloorScript::Show_Panel_Price() {
    Unbuilt::Reached("FloorScript::Show_Panel_Price");
} // unbuilt
std::string PriceJudgement(int, int, int) {
    Unbuilt::Reached("PriceJudgement");
    return {};
} // unbuilt

} // namespace Vellmora

#include "game/store/stock.h"

namespace Vellmora {

void ArrayableArea::onAwake() {} // unbuilt
void ArrayableArea::onStart() {} // unbuilt
void ArrayableArea::AddItem(int, SellableObject&) {} // unbuilt
void ArrayableArea::RemoveItem(int) {} // unbuilt
void ArrayableArea::DestroyAllProducts() {} // unbuilt
engine::Routine ArrayableArea::ApplySlotMarks() { co_return; } // unbuilt
void PlacablePoint::onStart() {} // unbuilt
void SellableObject::onStart() {} // unbuilt
int SellableObject::GetSellingPrice() { return {}; } // unbuilt
void SellableObject::CollapseAndDestroy() {} // unbuilt
engine::Routine SellableObject::OrphanCheck() { co_return; } // unbuilt
void TriggerScript::onAwake() {} // unbuilt
void TriggerScript::onDestroy() {} // unbuilt
void TriggerScript::onTriggerEnter(engine::Collider&) {} // unbuilt
void TriggerScript::onTriggerExit(engine::Collider&) {} // unbuilt
void FloorScript::SetPriceDetails(SellableObject&) {} // unbuilt
void FloorScript::UpdatePriceDetails() {} // unbuilt
void FloorScript::CheckPriceOnTag() {} // unbuilt
void FloorScript::Show_Panel_Price() {} // unbuilt
std::string PriceJudgement(int, int, int) { return {}; } // unbuilt

} // namespace Vellmora

#include "game/world/item_script.h"

namespace Vellmora {

void ItemScript::onDestroy() {} // unbuilt
void ItemScript::onTriggerEnter(engine::Collider&) {} // unbuilt
void ItemScript::Interact() {} // unbuilt
void ItemScript::UpdateSprite() {} // unbuilt
void ItemScript::ActivateCollidersAndRigidbody() {} // unbuilt
void ItemScript::DeactivateCollidersAndRigidbody() {} // unbuilt
void ItemScript::DestroyTrackedOrPlain(engine::GameObject&) {} // unbuilt
float ItemScript::FillAmount() const { return {}; } // unbuilt
void ItemScript::SetFillAmount(float) {} // unbuilt
void ItemScript::ShowFill(bool) {} // unbuilt
engine::Routine ItemScript::SleepNow() { co_return; } // unbuilt
engine::Routine ItemScript::OldPaperAnimate() { co_return; } // unbuilt

} // namespace Vellmora

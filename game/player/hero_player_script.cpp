#include "game/player/hero_player_script.h"

namespace Vellmora {

void HeroPlayerScript::onAwake() {} // unbuilt
void HeroPlayerScript::onUpdate() {} // unbuilt
void HeroPlayerScript::onDestroy() {} // unbuilt
void HeroPlayerScript::onTriggerEnter(engine::Collider&) {} // unbuilt
void HeroPlayerScript::onTriggerExit(engine::Collider&) {} // unbuilt
void HeroPlayerScript::Interact() {} // unbuilt
void HeroPlayerScript::PointerDown() {} // unbuilt
void HeroPlayerScript::PointerUp() {} // unbuilt
void HeroPlayerScript::GrabBack() {} // unbuilt
void HeroPlayerScript::GrabTheItemBackToInventory(PhysicalEquipmentDetails&) {} // unbuilt
void HeroPlayerScript::DeactivatePlayer() {} // unbuilt
void HeroPlayerScript::ActivatePlayer() {} // unbuilt
void HeroPlayerScript::ActivatePlayerInputs() {} // unbuilt
void HeroPlayerScript::RemovingBox() {} // unbuilt
void HeroPlayerScript::ChangeTag(bool) {} // unbuilt
void HeroPlayerScript::Grab_Key(int) {} // unbuilt
engine::Routine HeroPlayerScript::RemovingBoxNow() { co_return; } // unbuilt
void HeroPlayerScript::MaintainStep(ItemScript&) {} // unbuilt
bool HeroPlayerScript::HandMatches(const ItemScript&) const { return {}; } // unbuilt
void HeroPlayerScript::ShowNeededHandWarning(const ItemScript&) {} // unbuilt
void HeroPlayerScript::ResetMaintainFill(ItemScript&) {} // unbuilt
bool HeroPlayerScript::IsCarriedBox(const ItemScript&) const { return {}; } // unbuilt

} // namespace Vellmora

#include "game/store/equipment.h"

namespace Vellmora {

void PhysicalEquipmentDetails::NotifyAllSellablesIfYouHaveAny() {} // unbuilt
void EquipmentScript::onEnable() {} // unbuilt
void EquipmentScript::Interact() {} // unbuilt
void EquipmentScript::AssignDetails(PhysicalEquipmentDetails&) {} // unbuilt
void EquipmentScript::Activate() {} // unbuilt
void EquipmentScript::DecreaseItFromInventory() {} // unbuilt
void EquipmentScript::Refresh() {} // unbuilt
void EquipmentScript::FillExperienceAndName() {} // unbuilt
void PanelInventoryTabsSelector::onAwake() {} // unbuilt
void PanelInventoryTabsSelector::onEnable() {} // unbuilt
void PanelInventoryTabsSelector::onDestroy() {} // unbuilt
void PanelInventoryTabsSelector::Select(int) {} // unbuilt

} // namespace Vellmora

#include "game/store/inventory_placement.h"

#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora {

void InventoryPlacement::Aim(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::AimHologram");
} // unbuilt
void InventoryPlacement::Rotate(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::Click_Button_Rotate");
} // unbuilt
void InventoryPlacement::Confirm(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::ConfirmPlacement");
} // unbuilt
void InventoryPlacement::Cancel(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::CancelLocating");
} // unbuilt

} // namespace Vellmora

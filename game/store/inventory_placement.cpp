#include "game/store/inventory_manager.h"

namespace Vellmora {

void InventoryManager::Click_Button_Rotate() {} // unbuilt
void InventoryManager::CancelLocating() {} // unbuilt
void InventoryManager::AimHologram() {} // unbuilt
void InventoryManager::ConfirmPlacement() {} // unbuilt

} // namespace Vellmora

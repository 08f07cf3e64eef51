#include "game/store/inventory_layout.h"

#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora {

void LayoutRecords::SavetoSystem(InventoryManager&, engine::GameObject&, EquipmentScript&) {
    Unbuilt::Reached("InventoryManager::SavetoSystem");
} // unbuilt
void LayoutRecords::RemovefromSystem(InventoryManager&, int, const std::string&) {
    Unbuilt::Reached("InventoryManager::RemovefromSystem");
} // unbuilt
void LayoutRecords::LoadBuiltObjects(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::LoadBuiltObjects");
} // unbuilt
void LayoutRecords::LoadSellableObjects(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::LoadSellableObjects");
} // unbuilt

} // namespace Vellmora

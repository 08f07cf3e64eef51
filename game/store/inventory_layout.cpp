#include "game/store/inventory_manager.h"

namespace Vellmora {

void InventoryManager::SavetoSystem(engine::GameObject&, EquipmentScript&) {} // unbuilt
void InventoryManager::RemovefromSystem(int, const std::string&) {} // unbuilt
void InventoryManager::LoadBuiltObjects() {} // unbuilt
void InventoryManager::LoadSellableObjects() {} // unbuilt

} // namespace Vellmora

#include "game/store/inventory_manager.h"

#include "engine/core/game_object.h"

namespace Vellmora {

void InventoryManager::onAwake() {} // unbuilt
void InventoryManager::onUpdate() {} // unbuilt
void InventoryManager::onDestroy() {} // unbuilt
void InventoryManager::LoadAllObjects() {} // unbuilt
void InventoryManager::LoadMyInventory() {} // unbuilt
void InventoryManager::Buy(EquipmentScript&) {} // unbuilt
void InventoryManager::Use(EquipmentScript&) {} // unbuilt
void InventoryManager::Recover(const std::string&) {} // unbuilt
void InventoryManager::CheckCurrentEquipmentList() {
    std::erase_if(CurrentEquipmentList, [](const engine::Ref<engine::GameObject>& g) {
        return !g || g->isBeingDestroyed();
    });
}
void InventoryManager::Click_Button_Locate() {} // unbuilt

} // namespace Vellmora

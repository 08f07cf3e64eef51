#include "game/store/inventory_catalogue.h"

#include "engine/core/game_object.h"
#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora {

void InventoryCatalogue::LoadAllObjects(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::LoadAllObjects");
} // unbuilt
void InventoryCatalogue::LoadMyInventory(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::LoadMyInventory");
} // unbuilt
void InventoryCatalogue::Buy(InventoryManager&, EquipmentScript&) {
    Unbuilt::Reached("InventoryManager::Buy");
} // unbuilt
void InventoryCatalogue::Use(InventoryManager&, EquipmentScript&) {
    Unbuilt::Reached("InventoryManager::Use");
} // unbuilt
void InventoryCatalogue::Recover(InventoryManager&, const std::string&) {
    Unbuilt::Reached("InventoryManager::Recover");
} // unbuilt

void InventoryCatalogue::CheckCurrentEquipmentList(InventoryManager& inventory) {
    std::erase_if(inventory.CurrentEquipmentList, [](const engine::Ref<engine::GameObject>& g) {
        return !g || g->isBeingDestroyed();
    });
}

} // namespace Vellmora

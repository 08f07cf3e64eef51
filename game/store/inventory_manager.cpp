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
void InventoryManager::Click_Button_Rotate() {} // unbuilt
void InventoryManager::CancelLocating() {} // unbuilt
void InventoryManager::SavetoSystem(engine::GameObject&, EquipmentScript&) {} // unbuilt
void InventoryManager::RemovefromSystem(int, const std::string&) {} // unbuilt
void InventoryManager::LoadBuiltObjects() {} // unbuilt
void InventoryManager::LoadSellableObjects() {} // unbuilt
engine::Routine InventoryManager::ArrangeEverything() { co_return; } // unbuilt
engine::Routine InventoryManager::JumpRoutine(engine::Ref<engine::GameObject>, engine::Vec3, float) { co_return; } // unbuilt
void InventoryManager::AimHologram() {} // unbuilt
void InventoryManager::HoldingTest() {} // unbuilt
void InventoryManager::ConfirmPlacement() {} // unbuilt
void InventoryManager::StockingStep() {} // unbuilt

} // namespace Vellmora

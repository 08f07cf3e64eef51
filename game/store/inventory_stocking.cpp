#include "game/store/inventory_manager.h"

namespace Vellmora {

engine::Routine InventoryManager::ArrangeEverything() { co_return; } // unbuilt
engine::Routine InventoryManager::JumpRoutine(engine::Ref<engine::GameObject>, engine::Vec3, float) { co_return; } // unbuilt
void InventoryManager::HoldingTest() {} // unbuilt
void InventoryManager::StockingStep() {} // unbuilt

} // namespace Vellmora

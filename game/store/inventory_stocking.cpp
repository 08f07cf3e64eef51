#include "game/store/inventory_stocking.h"

#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

namespace Vellmora {

engine::Routine ShelfStocking::ArrangeEverything(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::ArrangeEverything");
    co_return;
} // unbuilt
engine::Routine ShelfStocking::JumpRoutine(InventoryManager&, engine::Ref<engine::GameObject>,
                                           engine::Vec3, float) {
    Unbuilt::Reached("InventoryManager::JumpRoutine");
    co_return;
} // unbuilt
void ShelfStocking::HoldingTest(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::HoldingTest");
} // unbuilt
void ShelfStocking::StockingStep(InventoryManager&) {
    Unbuilt::Reached("InventoryManager::StockingStep");
} // unbuilt

} // namespace Vellmora

#pragma once
// The inventory's stocking piece: saved products go back onto their shelf slots, and a
// carried order box fills the free slots within reach while the button is held.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

class InventoryManager;

class ShelfStocking {
public:
    /// Attaches the recreated products to the shelf slots they stand on.
    engine::Routine ArrangeEverything(InventoryManager& inventory);
    engine::Routine JumpRoutine(InventoryManager& inventory, engine::Ref<engine::GameObject> target,
                                engine::Vec3 endPosition, float duration);
    /// Every frame while an order box is carried: the held button stocks.
    void HoldingTest(InventoryManager& inventory);
    /// Moves one product from the carried box onto a free slot within reach.
    void StockingStep(InventoryManager& inventory);
};

} // namespace Vellmora

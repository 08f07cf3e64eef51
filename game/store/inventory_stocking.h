#pragma once
// The inventory's stocking piece: saved products go back onto their shelf slots, and a
// carried order box fills the free slots within reach while the button is held.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/store/stock_matching.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace Vellmora {

class InventoryManager;
class PlacablePoint;
class SellableObject;

/// The slots and products of a scene, and their positions and flags as the matching
/// reads them (the same order).
struct SceneStock {
    std::vector<PlacablePoint*> slots;
    std::vector<SellableObject*> products;
    SlotMatchInput input;
};
SceneStock GatherSceneStock(const engine::Scene& scene);
/// Puts each matched product into its slot and shows its price on the slot's level.
void ApplySlotMatch(const SceneStock& stock, const SlotMatch& match);

class ShelfStocking {
public:
    /// One second after the start, attaches the recreated products to the shelf slots
    /// they stand on.
    engine::Routine ArrangeEverything(InventoryManager& inventory);
    /// A product glides in a straight line to `endPosition` over `duration` seconds,
    /// unparented, at scale 1 and turned as `endRotation`.
    static engine::Routine JumpRoutine(engine::Ref<engine::GameObject> target,
                                       engine::Vec3 endPosition, float duration,
                                       engine::Quat endRotation);
    /// Every frame while an order box is carried: the held button stocks.
    void HoldingTest(InventoryManager& inventory);
    /// Moves one product from the carried box onto a free slot within reach.
    void StockingStep(InventoryManager& inventory);

private:
    /// The last held step on the game clock in double precision: the inventory's float
    /// copy cannot tell 0.15 s from a hair more once a game has run for a while.
    double lastHeldStep_ = -1e9;
};

} // namespace Vellmora

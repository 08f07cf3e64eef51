#pragma once
// The inventory's placement piece: the hologram of a fitting taken out of storage
// follows the crosshair, turns, and is confirmed into the store or cancelled.
namespace Vellmora {

class InventoryManager;

class InventoryPlacement {
public:
    /// Every frame while a fitting is being placed.
    void Aim(InventoryManager& inventory);
    void Rotate(InventoryManager& inventory);
    /// Puts the hologram down where it may stand.
    void Confirm(InventoryManager& inventory);
    void Cancel(InventoryManager& inventory);
    /// Takes the hologram away without touching the work mode: the mode moved on to
    /// something else (a panel, a carried box) while a fitting was being placed.
    void Drop(InventoryManager& inventory);
};

} // namespace Vellmora

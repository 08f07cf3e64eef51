#pragma once
// The inventory's catalogue piece: the seller's list, the player's storage counts,
// buying into storage, taking an item out and putting a fitting back.
#include <string>

namespace Vellmora {

class InventoryManager;
class EquipmentScript;

class InventoryCatalogue {
public:
    void LoadAllObjects(InventoryManager& inventory);
    void LoadMyInventory(InventoryManager& inventory);
    void Buy(InventoryManager& inventory, EquipmentScript& equipment);
    void Use(InventoryManager& inventory, EquipmentScript& equipment);
    void Recover(InventoryManager& inventory, const std::string& name);
    /// Drops destroyed entries from the placed-object list, keeping the order.
    void CheckCurrentEquipmentList(InventoryManager& inventory);
};

} // namespace Vellmora

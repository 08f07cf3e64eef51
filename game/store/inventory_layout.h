#pragma once
// The inventory's layout piece: the placement records of fittings, order boxes and
// products in the store, and rebuilding the saved world from them.
#include <string>

namespace engine {
class GameObject;
}

namespace Vellmora {

class InventoryManager;
class EquipmentScript;

class LayoutRecords {
public:
    void SavetoSystem(InventoryManager& inventory, engine::GameObject& newOne,
                      EquipmentScript& equipment);
    void RemovefromSystem(InventoryManager& inventory, int i, const std::string& name);
    /// Recreates the saved fittings and order boxes.
    void LoadBuiltObjects(InventoryManager& inventory);
    /// Recreates the saved products.
    void LoadSellableObjects(InventoryManager& inventory);
};

} // namespace Vellmora

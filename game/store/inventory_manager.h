#pragma once
// The store-fitting manager: the catalogue, the player's storage counts, the list of
// everything placed in the world, buying, using and recovering items, placement,
// the saved layout, attaching saved products to shelves and stocking from a carried
// order box. It keeps the fields and operations others use and forwards the work to
// its pieces: the catalogue, placement, layout records and stocking.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "game/core/store_stock.h"
#include "game/engine_types.h"
#include "game/store/equipment.h"
#include "game/store/inventory_catalogue.h"
#include "game/store/inventory_layout.h"
#include "game/store/inventory_placement.h"
#include "game/store/inventory_stocking.h"

namespace Vellmora {

class SellableObject;
class OrderBox;
class ObjectPlacing;

class InventoryManager : public engine::Component, public StoreStock {
public:
    static inline engine::Ref<InventoryManager> Instance;
    std::vector<engine::Ref<engine::GameObject>> Equipments; ///< catalogue templates
    std::vector<engine::Ref<EquipmentScript>> Inventories;
    std::vector<engine::Ref<engine::GameObject>> SellableObjects; ///< product templates
    engine::Ref<OrderBox> CurrentOrderBox;
    engine::Ref<engine::GameObject> EquipmentUITemplate;
    engine::Ref<engine::GameObject> Container_Decoration, Container_Poster, Container_Sellables;
    engine::LayerMask layermask = engine::LayerMask::all();
    engine::Ref<engine::GameObject> CreatedObject;
    engine::Ref<engine::GameObject> Panel_LocatingInfo;
    engine::Ref<EquipmentScript> currentEquipment;
    engine::Ref<engine::GameObject> shop;
    std::vector<engine::Ref<engine::GameObject>> CurrentEquipmentList;
    InventoryMode inventoryMode = InventoryMode::SellerShopIsOpen;
    engine::Ref<ObjectPlacing> currentPlacingScript;
    float HologramOffset = 10;
    float lastTimeLocating = 0;

    void onAwake() override;
    void onUpdate() override;
    void onDestroy() override;

    void RebuildSavedStore() override;
    float PosterAttraction() override;

    // Catalogue and purchase
    void LoadAllObjects();
    void LoadMyInventory();
    void Buy(EquipmentScript& equipment);
    void Use(EquipmentScript& equipment);
    /// One more in storage, written but not saved: RemovefromSystem, which follows it,
    /// saves both.
    void Recover(const std::string& name);
    void CheckCurrentEquipmentList();

    // Placement
    void Click_Button_Locate();
    void Click_Button_Rotate();
    void CancelLocating();

    // Saved layout
    void SavetoSystem(engine::GameObject& newOne, EquipmentScript& equipment);
    void RemovefromSystem(int i, const std::string& name);
    void LoadBuiltObjects();
    void LoadSellableObjects();

    // Shelves and order boxes
    engine::Routine ArrangeEverything();
    /// A product glides to a slot; it ends there turned as `endRotation` (the slot's).
    engine::Routine JumpRoutine(engine::Ref<engine::GameObject> target, engine::Vec3 endPosition,
                                float duration,
                                engine::Quat endRotation = engine::Quat::identity());

private:
    InventoryCatalogue catalogue_;
    InventoryPlacement placement_;
    LayoutRecords layout_;
    ShelfStocking stocking_;
};

} // namespace Vellmora

// Products: their selling price, the check that a product recreated at load found a
// slot, and collapsing when it has none.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/saved_keys.h"
#include "game/store/inventory_manager.h"
#include "game/store/placement_records.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr double kOrphanCheckDelay = 2.0;
constexpr float kCollapseLifetime = 4.0f;

} // namespace

int CurrentSellingPrice(std::string_view productName, int ownPrice) {
    const int stored = engine::Prefs::getInt(Keys::ProducSellingPrice(productName), 0);
    // 0 is "no price of the player's"; a price below 1 can only come from a damaged save
    // and would have the register pay customers for taking it.
    return stored >= 1 ? stored : ownPrice;
}

void SellableObject::onStart() {
    GetSellingPrice();
    startRoutine(OrphanCheck());
}

int SellableObject::GetSellingPrice() {
    SellingPrice = CurrentSellingPrice(Name, SellingPrice);
    return SellingPrice;
}

engine::Routine SellableObject::OrphanCheck() {
    co_await engine::Wait(kOrphanCheckDelay);
    // Recreated from its record, it found no free slot at its place.
    if (isAvailable && !putPoint) CollapseAndDestroy();
}

void SellableObject::CollapseAndDestroy() {
    engine::GameObject& self = gameObject();
    if (self.isBeingDestroyed()) return;
    if (engine::Collider* c = getComponent<engine::Collider>()) c->setIsTrigger(false);
    records::Delete(Name, sellableObjectIndex);
    if (InventoryManager* inventory = InventoryManager::Instance.get())
        std::erase_if(inventory->CurrentEquipmentList,
                      [&](const engine::Ref<engine::GameObject>& g) { return g.get() == &self; });
    // It leaves its slot: nothing may take or count it while it falls.
    if (PlacablePoint* slot = putPoint.get())
        if (slot->objectToGrab.get() == &self) {
            slot->objectToGrab = nullptr;
            slot->isAvailable = true;
        }
    isAvailable = false;
    if (!getComponent<engine::Rigidbody>()) self.addComponent<engine::Rigidbody>();
    engine::destroy(self, kCollapseLifetime);
}

} // namespace Vellmora

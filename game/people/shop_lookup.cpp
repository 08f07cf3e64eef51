/*
 * Answers a customer's questions about the shop: which register is nearest, how many products it
 * has room for, and which products are worth taking. Both searches get the placed objects through
 * one helper, which has the inventory manager tidy its list first, and both skip objects being
 * destroyed. The product search goes from shelf to slot to item and leaves the verdict on each
 * item to IsAcceptable. The pointers returned carry no ownership.
 */
#include "game/people/shop_lookup.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

/// The placed-object list with its destroyed entries dropped; empty without a manager.
const std::vector<engine::Ref<engine::GameObject>>* PlacedObjects() {
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) return nullptr;
    inventory->CheckCurrentEquipmentList();
    // Points at the manager's own list, not a copy, so the list must not change while a caller
    // loops over it.
    return &inventory->CurrentEquipmentList;
}

bool Live(const engine::GameObject* g) {
    return g && !g->isBeingDestroyed();
}

} // namespace

CashRegister* NearestRegister(engine::Vec3 from) {
    const auto* placed = PlacedObjects();
    if (!placed) return nullptr;
    CashRegister* nearest = nullptr;
    float best = 0;
    for (const engine::Ref<engine::GameObject>& ref : *placed) {
        const engine::GameObject* g = ref.get();
        if (!Live(g) || !g->compareTag("Item")) continue;
        CashRegister* reg = g->getComponent<CashRegister>();
        if (!reg) continue;
        // Squared distances order the same way as real ones, so no root is needed: 3 and 4 compare
        // as 9 and 16.
        const float d = (g->transform().position() - from).sqrLength();
        // Strictly nearer: of equally near registers the first listed wins.
        if (!nearest || d < best) {
            nearest = reg;
            best = d;
        }
    }
    return nearest;
}

int BasketRoom(const CashRegister& reg) {
    return static_cast<int>(reg.pointsToPutProducts.size());
}

bool IsAcceptable(SellableObject& product, int expensiveTimes) {
    const engine::GameObject& g = product.gameObject();
    if (!product.isAvailable || g.isBeingDestroyed()) return false;
    // Product and slot must name each other: if either link is gone or points elsewhere, the
    // product does not count as standing there.
    const PlacablePoint* slot = product.putPoint.get();
    if (!slot || slot->objectToGrab.get() != &g) return false;
    // Wide arithmetic: prices come from the save and the scene.
    const std::int64_t bound =
        static_cast<std::int64_t>(product.BuyingPrice) * static_cast<std::int64_t>(expensiveTimes);
    // Strictly below: bought at 10 with a limit of 3 times, a price of 29 is accepted and 30
    // refused.
    return static_cast<std::int64_t>(product.GetSellingPrice()) < bound;
}

std::vector<SellableObject*> AcceptableProducts(engine::Vec3 from, float within) {
    std::vector<SellableObject*> out;
    const auto* placed = PlacedObjects();
    if (!placed) return out;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    const int expensiveTimes = gm ? gm->ProductsProfitLimitForBeingExpensiveTimes : 3;
    const float withinSqr = within * within;
    // Every available product stands in a slot of a placed shelf: the shelves are where
    // to look, not the whole scene.
    for (const engine::Ref<engine::GameObject>& ref : *placed) {
        const engine::GameObject* g = ref.get();
        if (!Live(g)) continue;
        const ArrayableArea* shelf = g->getComponent<ArrayableArea>();
        if (!shelf) continue;
        for (const engine::Ref<PlacablePoint>& slotRef : shelf->PlacablePoints) {
            const PlacablePoint* slot = slotRef.get();
            const engine::GameObject* item = slot ? slot->objectToGrab.get() : nullptr;
            if (!Live(item)) continue;
            SellableObject* product = item->getComponent<SellableObject>();
            if (!product || !IsAcceptable(*product, expensiveTimes)) continue;
            // The limit itself is out: with 5, an item exactly 5 away gives 25 >= 25 and is
            // skipped. Zero or less turns the test off.
            if (within > 0 && (item->transform().position() - from).sqrLength() >= withinSqr)
                continue;
            out.push_back(product);
        }
    }
    return out;
}

} // namespace Vellmora

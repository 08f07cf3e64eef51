// A shelf level's price tags and the price judgement the price panel shows.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/inventory_manager.h"
#include "game/store/product_price_panel.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

// Puts the currency symbol in front of the amount, and falls back to a dollar sign while there is
// no game manager.
std::string moneyText(int amount) {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return (gm ? gm->CurrencySymbol : std::string("$")) + std::to_string(amount);
}

} // namespace

// The upper bound is the cost times expensiveTimes, and is itself expensive. With a cost of 10 and
// a factor of 3, prices up to 10 are cheap, 11 to 29 average, and 30 or more expensive. With a
// factor of 1 the middle band is empty.
std::string PriceJudgement(int price, int buyingPrice, int expensiveTimes) {
    // In 64 bits: a dear product times a large factor must not wrap round to cheap.
    const std::int64_t p = price, b = buyingPrice;
    if (p <= b) return "Cheap!";
    if (p < b * expensiveTimes) return "Average! Good";
    return "Expensive!";
}

void FloorScript::showPrice(int price) {
    const std::string text = moneyText(price);
    for (const engine::Ref<engine::TextMesh>& t : Text_Price)
        if (engine::TextMesh* mesh = t.get()) mesh->setText(text);
}

// Remembers the product by name only, which is what UpdatePriceDetails later searches the
// catalogue for. GetSellingPrice also refreshes the product's own SellingPrice field.
void FloorScript::SetPriceDetails(SellableObject& product) {
    for (const engine::Ref<engine::GameObject>& tag : Panel_Price)
        if (engine::GameObject* g = tag.get()) g->setActive(true);
    showPrice(product.GetSellingPrice());
    ProductNameOntheFloor = product.Name;
}

// Rewrites the tags from the first catalogue entry with the remembered name. Without an inventory
// or a matching entry the old text stays.
void FloorScript::UpdatePriceDetails() {
    const InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) return;
    for (const engine::Ref<engine::GameObject>& kind : inventory->SellableObjects) {
        const engine::GameObject* g = kind.get();
        const SellableObject* product = g ? g->getComponent<SellableObject>() : nullptr;
        if (!product || product->Name != ProductNameOntheFloor) continue;
        showPrice(CurrentSellingPrice(product->Name, product->SellingPrice));
        return;
    }
}

// A single slot that still holds something keeps the tags up, so objectToGrab must be cleared
// before this call, as ArrayableArea::RemoveItem does.
void FloorScript::CheckPriceOnTag() {
    for (const PlacablePoint* slot : gameObject().getComponentsInChildren<PlacablePoint>(true))
        if (slot->objectToGrab) return;
    for (const engine::Ref<engine::GameObject>& tag : Panel_Price)
        if (engine::GameObject* g = tag.get()) g->setActive(false);
    for (const engine::Ref<engine::TextMesh>& t : Text_Price)
        if (engine::TextMesh* mesh = t.get()) mesh->setText("");
    // Forgetting the name keeps a later UpdatePriceDetails from finding the old product and
    // writing its price back.
    ProductNameOntheFloor.clear();
}

void FloorScript::Show_Panel_Price() {
    if (ProductPricePanel* panel = ProductPricePanel::Get())
        panel->Show_Panel_Product_Price(ProductNameOntheFloor);
}

} // namespace Vellmora

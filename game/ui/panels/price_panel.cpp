#include "game/ui/panels/price_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/core/saturating.h"
#include "game/core/saved_keys.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "game/ui/game_canvas.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

namespace {

/// The first product kind of the inventory with this name.
const SellableObject* productKind(const std::string& name) {
    const InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory || name.empty()) return nullptr;
    for (const engine::Ref<engine::GameObject>& kind : inventory->SellableObjects) {
        const engine::GameObject* g = kind.get();
        const SellableObject* product = g ? g->getComponent<SellableObject>() : nullptr;
        if (product && product->Name == name) return product;
    }
    return nullptr;
}

int expensiveTimes() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->ProductsProfitLimitForBeingExpensiveTimes : 3;
}

std::string money(int amount) {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->MoneyText(amount) : "$" + std::to_string(amount);
}

/// The price in the field; a field left empty holds the kind's current price.
int fieldPrice(const GameCanvas& hud, const SellableObject& kind) {
    const engine::ui::InputField* field = hud.InputField_Product_Price.get();
    const std::optional<int> typed = field ? PricePanel::ParsePrice(field->text()) : std::nullopt;
    return typed ? *typed : CurrentSellingPrice(kind.Name, kind.SellingPrice);
}

void showPrice(GameCanvas& hud, const SellableObject& kind, int price) {
    if (engine::ui::InputField* field = hud.InputField_Product_Price.get())
        field->setTextWithoutNotify(std::to_string(price));
    panels::setText(hud.Text_Product_Status,
                    PriceJudgement(price, kind.BuyingPrice, expensiveTimes()));
}

} // namespace

std::optional<int> PricePanel::ParsePrice(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    if (i >= text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'),
                                       std::int64_t{std::numeric_limits<int>::max()} + 1);
    }
    return sat::clampToInt(negative ? -value : value);
}

void PricePanel::Show(GameCanvas& hud, const std::string& productName) {
    const SellableObject* kind = productKind(productName);
    if (!kind) return;
    hud.currentProductName = productName;
    const int price = CurrentSellingPrice(kind->Name, kind->SellingPrice);
    panels::setActive(hud.Panel_Product_Price, true);
    panels::setText(hud.Text_Product_Name, kind->Name);
    panels::setText(hud.Text_Product_Cost, money(kind->BuyingPrice));
    showPrice(hud, *kind, price);
    // Ready to type a price at once.
    if (engine::ui::InputField* field = hud.InputField_Product_Price.get()) field->activate();
    PlaySuspension::SuspendFor(SuspendReason::Price);
}

void PricePanel::Increase(GameCanvas& hud) {
    const SellableObject* kind = productKind(hud.currentProductName);
    if (!kind) return;
    showPrice(hud, *kind, std::max(sat::add(fieldPrice(hud, *kind), 1), 1));
}

void PricePanel::Decrease(GameCanvas& hud) {
    const SellableObject* kind = productKind(hud.currentProductName);
    if (!kind) return;
    showPrice(hud, *kind, std::max(sat::sub(fieldPrice(hud, *kind), 1), 1));
}

void PricePanel::Save(GameCanvas& hud) {
    const SellableObject* kind = productKind(hud.currentProductName);
    if (!kind) {
        Close(hud);
        return;
    }
    // A price of nothing would read back as "no price of the player's" and a negative
    // one would have the register pay out: the lowest price is 1, as with the button.
    const int price = std::max(fieldPrice(hud, *kind), 1);
    const std::string name = kind->Name;
    engine::Prefs::setInt(Keys::ProducSellingPrice(name), price);
    engine::Prefs::save();
    Close(hud);

    if (engine::Scene* scene = hud.gameObject().scene())
        for (FloorScript* level : scene->findObjectsOfType<FloorScript>())
            if (level->ProductNameOntheFloor == name) level->UpdatePriceDetails();
    if (InventoryManager* inventory = InventoryManager::Instance.get()) {
        inventory->CheckCurrentEquipmentList();
        for (const engine::Ref<engine::GameObject>& placed : inventory->CurrentEquipmentList) {
            engine::GameObject* g = placed.get();
            if (!g || !g->compareTag("Sellable")) continue;
            if (SellableObject* unit = g->getComponent<SellableObject>();
                unit && unit->Name == name)
                unit->SellingPrice = price;
        }
    }
}

void PricePanel::Cancel(GameCanvas& hud) {
    Close(hud);
}

void PricePanel::Close(GameCanvas& hud) {
    if (engine::ui::InputField* field = hud.InputField_Product_Price.get()) field->deactivate();
    panels::setActive(hud.Panel_Product_Price, false);
    hud.currentProductName.clear();
    PlaySuspension::ResumeFrom(SuspendReason::Price);
}

} // namespace Vellmora

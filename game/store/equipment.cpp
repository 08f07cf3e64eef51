/*
 * Keeps one inventory panel entry in step with its catalogue item, and switches the panel's tabs.
 * The same entry serves as a shop offer or as a stored item, depending on the inventory manager's
 * mode, which decides both what Refresh shows and what Interact does. The stored count, kept under
 * the item's name, is the lasting figure; CurrentInStorage is a copy that Activate reloads.
 */
#include "game/store/equipment.h"

#include "engine/core/game_object.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "game/store/storage_count.h"

namespace Vellmora {

namespace {

template <class T> void show(const engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.get()) w->gameObject().setActive(shown);
}

// Without an inventory manager, entries are drawn as shop offers.
InventoryMode panelMode() {
    const InventoryManager* inventory = InventoryManager::Instance.get();
    return inventory ? inventory->inventoryMode : InventoryMode::SellerShopIsOpen;
}

} // namespace

void PhysicalEquipmentDetails::NotifyAllSellablesIfYouHaveAny() {
    if (ArrayableArea* slots = gameObject().getComponent<ArrayableArea>())
        slots->DestroyAllProducts();
}

void EquipmentScript::onEnable() {
    Refresh();
}

void EquipmentScript::Interact() {
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) return;
    if (inventory->inventoryMode == InventoryMode::PlayerInventoryIsOpen)
        inventory->Use(*this);
    else
        inventory->Buy(*this);
}

// Holds a reference to the catalogue item rather than copying it, so price, name and picture are
// read from the item at each refresh.
void EquipmentScript::AssignDetails(PhysicalEquipmentDetails& details) {
    EquipmentDetail = &details;
    Refresh();
}

// Reloads the count and can only turn the entry on; hiding an entry with none left is up to
// Refresh.
void EquipmentScript::Activate() {
    const PhysicalEquipmentDetails* details = EquipmentDetail.get();
    if (!details) return;
    CurrentInStorage = StoredCount(details->Name);
    if (CurrentInStorage > 0) gameObject().setActive(true);
}

void EquipmentScript::DecreaseItFromInventory() {
    const PhysicalEquipmentDetails* details = EquipmentDetail.get();
    if (!details) return;
    // Counts down from the entry's copy, so the caller must have reloaded it first, as
    // InventoryCatalogue::Use does. A copy of 3 writes 2, and 0 stays 0.
    CurrentInStorage = CurrentInStorage > 0 ? CurrentInStorage - 1 : 0;
    WriteStoredCount(details->Name, CurrentInStorage);
}

void EquipmentScript::Refresh() {
    const PhysicalEquipmentDetails* details = EquipmentDetail.get();
    if (!details) return;
    // Must come before the mode test, which relies on the fresh count. In the player's inventory a
    // count of 0 hides the entry and 2 shows "You have 2"; the shop shows the entry whatever the
    // count.
    Activate();
    if (panelMode() == InventoryMode::PlayerInventoryIsOpen) {
        if (CurrentInStorage <= 0) {
            gameObject().setActive(false);
        } else {
            gameObject().setActive(true);
            if (engine::ui::Text* t = Text_Money.get())
                t->text = "You have " + std::to_string(CurrentInStorage);
            FillExperienceAndName();
            if (engine::ui::Image* i = Image_Money.get()) i->sprite = ImageSpriteInventory;
        }
    } else {
        if (engine::ui::Text* t = Text_Money.get()) t->text = std::to_string(details->Price);
        FillExperienceAndName();
        if (engine::ui::Image* i = Image_Money.get()) i->sprite = ImageSpriteCoin;
        gameObject().setActive(true);
    }
    if (engine::ui::Image* i = Image.get()) i->sprite = details->ImageSprite;
}

void EquipmentScript::FillExperienceAndName() {
    const PhysicalEquipmentDetails* details = EquipmentDetail.get();
    if (!details) return;
    // An item that needs no experience hides both the number and its icon; their old contents
    // remain but are rewritten before they matter again.
    const bool needsExperience = details->Experience > 0;
    show(Text_Exp, needsExperience);
    show(Image_Exp, needsExperience);
    if (needsExperience) {
        if (engine::ui::Text* t = Text_Exp.get()) t->text = std::to_string(details->Experience);
        if (engine::ui::Image* i = Image_Exp.get()) i->sprite = ImageSpriteExp;
    }
    if (engine::ui::Text* t = Text_Name.get()) t->text = details->Name;
}

void PanelInventoryTabsSelector::onAwake() {
    Instance = this;
}

void PanelInventoryTabsSelector::onEnable() {
    for (const auto& page : TabContents)
        if (engine::GameObject* g = page.get())
            if (auto* scroll = g->getComponentInChildren<engine::ui::ScrollRect>(true))
                scroll->scrollToTop();
}

void PanelInventoryTabsSelector::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// Everything is switched off before the chosen tab and page go on, so at most one of each is left
// showing. A negative index closes them all.
void PanelInventoryTabsSelector::Select(int index) {
    for (const auto& tab : Tabs)
        if (engine::GameObject* g = tab.get())
            if (auto* outline = g->getComponent<engine::ui::Outline>()) outline->setEnabled(false);
    for (const auto& page : TabContents)
        if (engine::GameObject* g = page.get()) g->setActive(false);
    if (index < 0) return;
    const auto k = static_cast<std::size_t>(index);
    // Tabs and pages are checked separately because the lists may differ in length: with 3 tabs
    // and 2 pages, index 2 outlines the last tab and opens no page.
    if (k < Tabs.size())
        if (engine::GameObject* g = Tabs[k].get())
            if (auto* outline = g->getComponent<engine::ui::Outline>()) outline->setEnabled(true);
    if (k < TabContents.size())
        if (engine::GameObject* g = TabContents[k].get()) g->setActive(true);
}

} // namespace Vellmora

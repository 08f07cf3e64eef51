#include "game/store/inventory_catalogue.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/hud_notices.h"
#include "game/sound/audio_manager.h"
#include "game/store/build_hands.h"
#include "game/store/inventory_manager.h"
#include "game/store/inventory_screen.h"
#include "game/store/object_placing.h"
#include "game/store/storage_count.h"

namespace Vellmora {

namespace {

void notice(const std::string& text, bool positive) {
    if (HudNotices* hud = HudNotices::Get()) hud->Show_Warning_Not(text, positive);
}

void setActive(const engine::Ref<engine::GameObject>& g, bool active) {
    if (engine::GameObject* o = g.get()) o->setActive(active);
}

void clearChildren(const engine::Ref<engine::GameObject>& container) {
    engine::GameObject* c = container.get();
    if (!c) return;
    for (engine::Transform* child : c->transform().children()) {
        // Gone from the list at once, though destroyed only at the end of the frame.
        child->gameObject().setActive(false);
        engine::destroy(child->gameObject());
    }
}

/// A bought box falls onto the ground about the delivery point: one of the 4 by 4
/// places round it, 3 units above.
engine::Vec3 dropPoint() {
    engine::Vec3 at{};
    if (const AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        if (const engine::GameObject* point = gm->incomingOrderBoxPoint.get())
            at = point->transform().position();
    const int a = engine::Random::range(-2, 2);
    const int b = engine::Random::range(-2, 2);
    return at + engine::Vec3{static_cast<float>(a), 3, static_cast<float>(b)};
}

} // namespace

void InventoryCatalogue::LoadAllObjects(InventoryManager& inventory) {
    inventory.inventoryMode = InventoryMode::SellerShopIsOpen;
    inventory.Inventories.clear();
    clearChildren(inventory.Container_Decoration);
    clearChildren(inventory.Container_Poster);
    clearChildren(inventory.Container_Sellables);
    const engine::GameObject* entryTemplate = inventory.EquipmentUITemplate.get();
    if (!entryTemplate) return;
    for (const engine::Ref<engine::GameObject>& ref : inventory.Equipments) {
        const engine::GameObject* original = ref.get();
        PhysicalEquipmentDetails* item =
            original ? original->getComponent<PhysicalEquipmentDetails>() : nullptr;
        if (!item) continue;
        engine::GameObject* container = nullptr;
        switch (item->equipmentType) {
        case EquipmentType::Decoration:
            container = inventory.Container_Decoration.get();
            break;
        case EquipmentType::Poster:
            container = inventory.Container_Poster.get();
            break;
        case EquipmentType::Sellable:
            container = inventory.Container_Sellables.get();
            break;
        }
        if (!container) continue;
        engine::GameObject& copy = engine::instantiate(*entryTemplate, &container->transform());
        // Named after its item, so that each entry can be told apart.
        copy.setName("Entry " + item->Name);
        EquipmentScript* entry = copy.getComponent<EquipmentScript>();
        if (!entry) {
            engine::destroy(copy);
            continue;
        }
        entry->AssignDetails(*item);
        inventory.Inventories.emplace_back(entry);
    }
}

void InventoryCatalogue::LoadMyInventory(InventoryManager& inventory) {
    inventory.inventoryMode = InventoryMode::PlayerInventoryIsOpen;
    for (const engine::Ref<EquipmentScript>& ref : inventory.Inventories) {
        EquipmentScript* entry = ref.get();
        const PhysicalEquipmentDetails* item = entry ? entry->EquipmentDetail.get() : nullptr;
        if (!item) continue;
        entry->CurrentInStorage = StoredCount(item->Name);
        if (entry->CurrentInStorage <= 0) {
            entry->gameObject().setActive(false);
        } else {
            entry->gameObject().setActive(true);
            if (engine::ui::Text* t = entry->Text_Money.get())
                t->text = "You have " + std::to_string(entry->CurrentInStorage);
            if (engine::ui::Text* t = entry->Text_Name.get()) t->text = item->Name;
            if (engine::ui::Image* i = entry->Image_Money.get())
                i->sprite = entry->ImageSpriteInventory;
        }
        if (engine::ui::Image* i = entry->Image.get()) i->sprite = item->ImageSprite;
    }
}

void InventoryCatalogue::Buy(InventoryManager&, EquipmentScript& equipment) {
    const PhysicalEquipmentDetails* item = equipment.EquipmentDetail.get();
    AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (!item || !gm) return;
    if (HudNotices* hud = HudNotices::Get()) hud->Hide_Warning();
    gm->UpdatePlayerValues();
    // Money is tested first: an item that fails both reports money.
    if (gm->playerValues.Money < item->Price) {
        notice("Insufficent Money!", false);
        return;
    }
    if (gm->playerValues.Experience < item->Experience) {
        notice("Insufficent Experience!", false);
        return;
    }
    // Storage that is full takes nothing more, so nothing is paid for in vain.
    const int had = StoredCount(item->Name);
    if (had >= kStorageLimit) {
        notice("Storage is full!", false);
        return;
    }
    // The count is written first and the payment's save commits both.
    equipment.CurrentInStorage = had + 1;
    WriteStoredCount(item->Name, equipment.CurrentInStorage);
    gm->Spend(item->Price);
    notice("Added to Inventory!", true);
}

void InventoryCatalogue::Use(InventoryManager& inventory, EquipmentScript& equipment) {
    PhysicalEquipmentDetails* item = equipment.EquipmentDetail.get();
    if (!item) return;
    // The store, not the entry's copy, says how many there are.
    equipment.CurrentInStorage = StoredCount(item->Name);
    if (equipment.CurrentInStorage <= 0) return;
    engine::GameObject& original = item->gameObject();
    if (item->equipmentType == EquipmentType::Sellable) {
        engine::GameObject& box = engine::instantiate(original);
        if (BuildHands* hands = BuildHands::Get()) hands->Switch_Hand(Hand_Type::Free);
        if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_Item_Grab();
        box.transform().setPosition(dropPoint());
        box.setLayer(engine::Layers::Default);
        setActive(inventory.Panel_LocatingInfo, false);
        // Out of storage and into the layout in one save.
        equipment.DecreaseItFromInventory();
        inventory.SavetoSystem(box, equipment);
        inventory.CurrentEquipmentList.emplace_back(box);
        inventory.LoadMyInventory();
        return;
    }
    // A fitting: its hologram follows the crosshair until it is put down or cancelled;
    // storage goes down only when it is put down.
    if (inventory.CreatedObject) return;
    if (BuildHands* hands = BuildHands::Get()) hands->Switch_Hand(Hand_Type::Build);
    engine::GameObject& hologram = engine::instantiate(original);
    // Hidden until the aiming ray first finds it a place.
    hologram.setActive(false);
    inventory.CreatedObject = hologram;
    inventory.currentPlacingScript = hologram.getComponent<ObjectPlacing>();
    inventory.currentEquipment = &equipment;
    setActive(inventory.Panel_LocatingInfo, true);
    if (InventoryScreen* screen = InventoryScreen::Get()) screen->CloseInventoryForPlacing();
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->CurrentMode = Mode::InInventoryLocating;
}

void InventoryCatalogue::Recover(InventoryManager& inventory, const std::string& name) {
    const int count = StoredCount(name) + 1;
    for (const engine::Ref<EquipmentScript>& ref : inventory.Inventories)
        if (EquipmentScript* entry = ref.get())
            if (const PhysicalEquipmentDetails* item = entry->EquipmentDetail.get();
                item && item->Name == name) {
                entry->CurrentInStorage = count;
                break;
            }
    // The count lives under the bare name, with or without a panel entry for it. The
    // removal of the fitting's record that follows saves it.
    WriteStoredCount(name, count);
    notice("Added to Inventory!", true);
}

void InventoryCatalogue::CheckCurrentEquipmentList(InventoryManager& inventory) {
    std::erase_if(inventory.CurrentEquipmentList, [](const engine::Ref<engine::GameObject>& g) {
        return !g || g->isBeingDestroyed();
    });
}

} // namespace Vellmora

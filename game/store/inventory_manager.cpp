/*
 * Holds the inventory's shared state and passes each operation to the piece that does it, handing
 * over a reference to itself so that the pieces work on the same fields. The current work mode
 * decides whether a frame or a press of the locate button goes to placement or to stocking. Waking
 * publishes the manager and loads the catalogue; the saved store is rebuilt by a separate call.
 */
#include "game/store/inventory_manager.h"

#include "engine/core/game_object.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

// Without a game manager the mode counts as Free, in which neither placement nor stocking runs.
Mode workMode() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->CurrentMode : Mode::Free;
}

} // namespace

void InventoryManager::onAwake() {
    Instance = this;
    Published<StoreStock>::Publish(*this);
    CurrentEquipmentList.clear();
    LoadAllObjects();
}

void InventoryManager::onDestroy() {
    // Another manager may have taken Instance since this one woke, and its reference must survive.
    if (Instance.get() == this) Instance = nullptr;
    Published<StoreStock>::Withdraw(*this);
}

void InventoryManager::RebuildSavedStore() {
    LoadBuiltObjects();
    LoadSellableObjects();
    // The routine waits a second, then matches loose products to free slots by position, so
    // fittings and products must both have been recreated by then.
    startRoutine(ArrangeEverything());
}

float InventoryManager::PosterAttraction() {
    // Destroyed entries go first. Posters worth 3 and 4.5 give 7.5, objects without a Poster add
    // nothing, and an empty list gives 0.
    CheckCurrentEquipmentList();
    float sum = 0;
    for (const engine::Ref<engine::GameObject>& entry : CurrentEquipmentList)
        if (const engine::GameObject* g = entry.get())
            if (const Poster* poster = g->getComponent<Poster>())
                sum += poster->CustomerAttractionPoint;
    return sum;
}

void InventoryManager::onUpdate() {
    // The hologram follows the crosshair while placing; a carried box stocks while held.
    const Mode mode = workMode();
    // A hologram left behind when the mode moved on (the seller spoken to, a box picked
    // up) would stay in the world half placed.
    if (CreatedObject && mode != Mode::InInventoryLocating) placement_.Drop(*this);
    switch (mode) {
    case Mode::InInventoryLocating:
        placement_.Aim(*this);
        break;
    // A held button comes back through Click_Button_Locate, so holding and pressing share the same
    // stocking step.
    case Mode::HoldingForOrdering:
        stocking_.HoldingTest(*this);
        break;
    default:
        break;
    }
}

void InventoryManager::LoadAllObjects() {
    catalogue_.LoadAllObjects(*this);
}
void InventoryManager::LoadMyInventory() {
    catalogue_.LoadMyInventory(*this);
}
void InventoryManager::Buy(EquipmentScript& equipment) {
    catalogue_.Buy(*this, equipment);
}
void InventoryManager::Use(EquipmentScript& equipment) {
    catalogue_.Use(*this, equipment);
}
void InventoryManager::Recover(const std::string& name) {
    catalogue_.Recover(*this, name);
}
void InventoryManager::CheckCurrentEquipmentList() {
    catalogue_.CheckCurrentEquipmentList(*this);
}

void InventoryManager::Click_Button_Locate() {
    // The same button confirms a placement and stocks from a carried box.
    switch (workMode()) {
    // Confirm makes its own checks of the spot and the storage count, so a press at a bad spot is
    // ignored.
    case Mode::InInventoryLocating:
        placement_.Confirm(*this);
        break;
    case Mode::HoldingForOrdering:
        stocking_.StockingStep(*this);
        break;
    default:
        break;
    }
}
void InventoryManager::Click_Button_Rotate() {
    placement_.Rotate(*this);
}
void InventoryManager::CancelLocating() {
    placement_.Cancel(*this);
}

void InventoryManager::SavetoSystem(engine::GameObject& newOne, EquipmentScript& equipment) {
    layout_.SavetoSystem(*this, newOne, equipment);
}
void InventoryManager::RemovefromSystem(int i, const std::string& name) {
    layout_.RemovefromSystem(*this, i, name);
}
void InventoryManager::LoadBuiltObjects() {
    layout_.LoadBuiltObjects(*this);
}
void InventoryManager::LoadSellableObjects() {
    layout_.LoadSellableObjects(*this);
}

// This only hands back the routine; the caller has to start it, as RebuildSavedStore does.
engine::Routine InventoryManager::ArrangeEverything() {
    return stocking_.ArrangeEverything(*this);
}
engine::Routine InventoryManager::JumpRoutine(engine::Ref<engine::GameObject> target,
                                              engine::Vec3 endPosition, float duration) {
    return stocking_.JumpRoutine(*this, std::move(target), endPosition, duration);
}

} // namespace Vellmora

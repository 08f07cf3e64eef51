/*
 * One panel object serves both uses; what differs is the content loaded into it and who holds play
 * suspended. Storage loads the player's inventory and takes no suspension itself. The seller's
 * shop loads all objects, suspends play under SellerShop and sets hud.isPaused, and HideSellerShop
 * takes both back.
 */
#include "game/ui/panels/inventory_panel.h"

#include "game/core/play_suspension.h"
#include "game/player/fps_hand_rotator.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/ui/game_canvas.h"
#include "game/ui/mechanic_selection_manager.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

using panels::setActive;

namespace {

// The selector on the panel itself is preferred, with the shared instance as the fallback; without
// either, the tab is not changed.
void selectInventoryTab(const engine::Ref<engine::GameObject>& panel, int index) {
    PanelInventoryTabsSelector* tabs = nullptr;
    if (engine::GameObject* p = panel.get()) tabs = p->getComponent<PanelInventoryTabsSelector>();
    if (!tabs) tabs = PanelInventoryTabsSelector::Instance.get();
    if (tabs) tabs->Select(index);
}

} // namespace

void InventoryPanel::ShowStorage(GameCanvas& hud, int tab) {
    setActive(hud.Panel_Inventory, true);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoadMyInventory();
    selectInventoryTab(hud.Panel_Inventory, tab);
}

void InventoryPanel::Hide(GameCanvas& hud) {
    setActive(hud.Panel_Inventory, false);
}

void InventoryPanel::ShowSellerShop(GameCanvas& hud) {
    setActive(hud.Panel_Inventory, true);
    PlaySuspension::SuspendFor(SuspendReason::SellerShop);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoadAllObjects();
    hud.isPaused = true; // time keeps running
}

// With showHammer set, the hand is left as it is; otherwise it is switched to free.
void InventoryPanel::HideSellerShop(GameCanvas& hud, bool showHammer) {
    if (!showHammer)
        if (FPSHandRotator* hands = FPSHandRotator::Instance.get())
            hands->Switch_Hand(Hand_Type::Free);
    setActive(hud.Panel_Inventory, false);
    PlaySuspension::ResumeFrom(SuspendReason::SellerShop);
    hud.isPaused = false;
}

void InventoryPanel::CloseForPlacing(GameCanvas& hud) {
    HideSellerShop(hud, true);
    // Storage is opened from the tool panel, which holds play suspended until it closes.
    if (PlaySuspension* play = PlaySuspension::Get();
        play && play->IsSuspendedFor(SuspendReason::ToolPanel)) {
        // The tool manager is asked to close its own panel. When there is none, the ToolPanel
        // reason has to be lifted here, or play would stay suspended.
        if (MechanicSelectionManager* tools = MechanicSelectionManager::Instance.get())
            tools->Toogle_Panel_MechanicSelectionForSure();
        else
            PlaySuspension::ResumeFrom(SuspendReason::ToolPanel);
    }
}

} // namespace Vellmora

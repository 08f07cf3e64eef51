/*
 * Runs the tool panel and the hiring of staff. Opening the panel cancels a placement and suspends
 * play under the ToolPanel reason; closing it hides the panel and the HUD's inventory and resumes
 * play under the same reason. A tool choice first switches the player's hands, then either goes
 * through the toggle or hands over to one of the HUD's inventory views. Hiring is separate from
 * this: it changes the game manager's flags, the stored keys and the objects that show them.
 */
#include "game/ui/mechanic_selection_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/effects.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/core/saved_keys.h"
#include "game/player/fps_hand_rotator.h"
#include "game/store/inventory_manager.h"
#include "game/ui/game_canvas.h"

namespace Vellmora {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* g = object.get()) g->setActive(active);
}

void switchHands(Hand_Type hand) {
    if (auto* hands = FPSHandRotator::Instance.get()) hands->Switch_Hand(hand);
}

/// Hires or dismisses one kind of staff: the flag and its key, the character and the
/// dismiss button follow. Hiring twice, or dismissing nobody, changes and writes nothing.
void setHired(bool& flag, std::string_view key, engine::GameObject* character,
              engine::GameObject* dismissButton, bool hired) {
    if (flag == hired) return;
    flag = hired;
    engine::Prefs::setInt(key, hired ? 1 : 0);
    // Saved at once, so a hire or dismissal does not wait for some later save.
    engine::Prefs::save();
    if (character) character->setActive(hired);
    if (dismissButton) dismissButton->setActive(hired);
}

// Takes a pointer to a member so that callers can name a HUD field without fetching the HUD. The
// result is null when there is no HUD or the field is unset, and setHired skips a null button.
engine::GameObject* hudObject(engine::Ref<engine::GameObject> GameCanvas::*field) {
    auto* hud = GameCanvas::Instance.get();
    return hud ? (hud->*field).get() : nullptr;
}

} // namespace

void MechanicSelectionManager::onAwake() {
    Instance = this;
}

void MechanicSelectionManager::onDestroy() {
    // Clears the shared reference only if it still points here, so destroying an older manager
    // does not drop a newer one that has taken its place.
    if (Instance.get() == this) Instance = nullptr;
}

// Without a value this toggles. True closes the panel only if it is showing, and false only
// switches the outlines off.
void MechanicSelectionManager::Toogle_Panel_MechanicSelection(std::optional<bool> Forceclose) {
    auto* gm = AdvancedGameManager::Instance.get();
    if (Forceclose.has_value()) {
        // No caller gives a value; a forced close ends in the same state as any close.
        const auto* panel = Panel_MechanicSelection.get();
        if (*Forceclose && panel && panel->activeSelf()) closePanel(true);
        outlinesOff();
        return;
    }
    // The manager's mode decides when there is one, because choices 2 and 3 hide the panel by
    // itself. If the mode is still selecting then, the next toggle closes instead of opening
    // again. The panel's own state is the fallback.
    const bool selecting = gm ? gm->CurrentMode == Mode::InMechanicSelecting
                              : (Panel_MechanicSelection && Panel_MechanicSelection->activeSelf());
    if (selecting) {
        closePanel(true);
    } else {
        // A placement in progress is cancelled before the mode changes under it.
        if (auto* inv = InventoryManager::Instance.get()) inv->CancelLocating();
        setActive(Panel_MechanicSelection, true);
        PlaySuspension::SuspendFor(SuspendReason::ToolPanel);
    }
    outlinesOff();
}

// Closes without asking whether the panel is open, so play is asked to resume even when it was
// already hidden.
void MechanicSelectionManager::Toogle_Panel_MechanicSelectionForSure() {
    closePanel(true);
    outlinesOff();
}

void MechanicSelectionManager::Click_Select_Mechanic(int i) {
    auto* hud = GameCanvas::Instance.get();
    switch (i) {
    case 1:
        switchHands(Hand_Type::Free);
        // This is the toggle and not a plain close: it closes only while selecting is in progress,
        // and would open the panel at any other time.
        Toogle_Panel_MechanicSelection();
        break;
    case 2:
        switchHands(Hand_Type::Build);
        // Only the panel is hidden here. Play is not resumed, since the inventory opens in its
        // place.
        setActive(Panel_MechanicSelection, false);
        if (hud) hud->Show_Inventory();
        break;
    case 3:
        switchHands(Hand_Type::Free);
        setActive(Panel_MechanicSelection, false);
        if (hud) hud->Show_OrderBoxShipment();
        break;
    case 4:
        switchHands(Hand_Type::Clean);
        Toogle_Panel_MechanicSelection();
        break;
    default:
        break;
    }
}

// Needs the game manager, which holds both the flag and the character; without it nothing is
// changed or stored. A first hire stores 1 and shows the cashier and the dismiss button.
void MechanicSelectionManager::Click_Button_Hire_Cashier() {
    if (auto* gm = AdvancedGameManager::Instance.get())
        setHired(gm->cashierHired, Keys::CashierHired, gm->Cashier.get(),
                 hudObject(&GameCanvas::Button_Hire_Cashier_Remover), true);
}

void MechanicSelectionManager::Click_Button_Dismiss_Cashier() {
    if (auto* gm = AdvancedGameManager::Instance.get())
        setHired(gm->cashierHired, Keys::CashierHired, gm->Cashier.get(),
                 hudObject(&GameCanvas::Button_Hire_Cashier_Remover), false);
}

void MechanicSelectionManager::Click_Button_Hire_Cleaner() {
    if (auto* gm = AdvancedGameManager::Instance.get())
        setHired(gm->cleanerHired, Keys::CleanerHired, gm->Cleaner.get(),
                 hudObject(&GameCanvas::Button_Hire_Cleaner_Remover), true);
}

// Stores 0 under the key that hiring set to 1, and hides the cleaner along with the dismiss button
// itself.
void MechanicSelectionManager::Click_Button_Dismiss_Cleaner() {
    if (auto* gm = AdvancedGameManager::Instance.get())
        setHired(gm->cleanerHired, Keys::CleanerHired, gm->Cleaner.get(),
                 hudObject(&GameCanvas::Button_Hire_Cleaner_Remover), false);
}

// The inventory is hidden too because choice 2 may have opened it from this panel. With toFree
// false both would be hidden and play left suspended.
void MechanicSelectionManager::closePanel(bool toFree) {
    setActive(Panel_MechanicSelection, false);
    if (auto* hud = GameCanvas::Instance.get()) setActive(hud->Panel_Inventory, false);
    // Closing to walking resumes play and the work mode goes back to Free.
    if (toFree) PlaySuspension::ResumeFrom(SuspendReason::ToolPanel);
}

// A button that is unset or has no outline is passed over.
void MechanicSelectionManager::outlinesOff() {
    for (const auto* button : {&Button_Free, &Button_Build, &Button_CallShipment, &Button_Clean})
        if (auto* g = button->get())
            if (auto* outline = g->getComponent<engine::ui::Outline>()) outline->setEnabled(false);
}

} // namespace Vellmora

/*
 * Shows or hides a hint panel by polling the game mode and the play suspension each frame.
 * onUpdate hands the wanted state to show(), which acts only when it differs from shown_; a press
 * of the stock button goes on to InventoryManager.
 */
#include "game/ui/stocking_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/store/inventory_manager.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

void StockingBar::onStart() {
    // Claiming to be shown lets show(false) get past its equality check, so a panel left active in
    // the scene is really hidden.
    shown_ = true;
    show(false);
}

void StockingBar::onUpdate() {
    const PlaySuspension* play = PlaySuspension::Instance.get();
    show(panels::currentMode() == Mode::HoldingForOrdering && !(play && play->IsSuspended()));
}

void StockingBar::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    const bool keyboard = panels::keyboardScheme();
    panels::setActive(Panel_Stocking, on);
    panels::setActive(Button_Stock, on && !keyboard);
    if (!on) return;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    // Without a game manager the hint names the E key.
    const std::string drop =
        keyboard ? std::string(engine::keyName(gm ? gm->InteractingKey : engine::KeyCode::E))
                 : std::string("Interact");
    panels::setText(Text_StockingHint,
                    (keyboard ? std::string("Hold the left mouse button to stock the shelf")
                              : std::string("Tap Stock to fill the shelf")) +
                        " you look at.\n" + drop + " puts the box down.");
}

void StockingBar::Click_Button_Stock() {
    if (InventoryManager* inventory = InventoryManager::Instance.get())
        inventory->Click_Button_Locate();
}

} // namespace Vellmora

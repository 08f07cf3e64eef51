/*
 * Ties the HUD together: it publishes itself under several interfaces, sets up the widgets for the
 * control scheme, reads the menu keys and reacts to economy changes. Most public calls are passed
 * on to a helper object for that area, together with the canvas itself, so the helpers work on
 * shared widgets and state. The keys and the on-screen buttons meet in the same methods for
 * pausing and the map. Publishing happens on awake and is undone on destroy.
 */
#include "game/ui/game_canvas.h"

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/inventory_manager.h"
#include "game/ui/panels/panel_helpers.h"

namespace Vellmora {

// Other code can reach the canvas through these interfaces before its onStart has run. An
// interface added here also needs its Withdraw in onDestroy.
void GameCanvas::onAwake() {
    Instance = this;
    Published<HudNotices>::Publish(*this);
    Published<ShopNamingPanel>::Publish(*this);
    Published<SellerShopPanel>::Publish(*this);
    Published<TargetingHud>::Publish(*this);
    Published<InventoryScreen>::Publish(*this);
}

void GameCanvas::onDestroy() {
    // If another canvas has taken over as the instance, its registration must stay.
    if (Instance.get() == this) Instance = nullptr;
    Published<HudNotices>::Withdraw(*this);
    Published<ShopNamingPanel>::Withdraw(*this);
    Published<SellerShopPanel>::Withdraw(*this);
    Published<TargetingHud>::Withdraw(*this);
    Published<InventoryScreen>::Withdraw(*this);
}

void GameCanvas::onStart() {
    // From here on each economy change refreshes the status. The direct UpdateStatus call below
    // fills the HUD for the time before the first change.
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->EconomyChanged.addListener(*this, &GameCanvas::OnEconomyChanged);
    UpdateStatus();
    Hide_GrabbingHint();

    // The panels are chosen once, at start, whereas onUpdate asks for the scheme again when Escape
    // is pressed.
    if (!panels::keyboardScheme()) {
        if (engine::ui::Text* t = Text_Map.get()) t->text = "Map";
        for (const auto& p : Panels_Mobile)
            panels::setActive(p, true);
        for (const auto& p : Panels_Desktop)
            panels::setActive(p, false);
        if (engine::ui::Image* b = Button_Build.get()) b->sprite = Sprite_Touch;
        if (engine::ui::Image* r = Button_Rotate.get()) r->sprite = Sprite_Touch;
    } else {
        if (engine::ui::Text* t = Text_Map.get()) t->text = "Map (M)";
        for (const auto& p : Panels_Mobile)
            panels::setActive(p, false);
        for (const auto& p : Panels_Desktop)
            panels::setActive(p, true);
    }

    // Shows the state at start. Without a manager the buttons and salary texts keep whatever they
    // were set up with.
    if (const AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) {
        panels::setActive(Button_Hire_Cashier, gm->canHireCashier);
        panels::setActive(Button_Hire_Cleaner, gm->canHireCleaner);
        // The remover buttons follow the hired flags, not the permission to hire, so the two pairs
        // are shown or hidden independently.
        panels::setActive(Button_Hire_Cashier_Remover, gm->cashierHired);
        panels::setActive(Button_Hire_Cleaner_Remover, gm->cleanerHired);
        if (engine::ui::Text* t = Button_Hire_Cleaner_SalaryText.get())
            t->text = "Salary:" + gm->MoneyText(gm->cleanerDailySalary);
        if (engine::ui::Text* t = Button_Hire_Cashier_SalaryText.get())
            t->text = "Salary:" + gm->MoneyText(gm->cashierDailySalary);
    }
}

void GameCanvas::onUpdate() {
    // The first case that applies ends this frame's handling.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) && !isGameOver &&
        panels::keyboardScheme()) {
        // The order decides what Escape acts on when several cases hold at once. Locating an item
        // comes first and pausing is the last resort. If the map is open while the game is paused,
        // the first press goes to the map and the game stays paused; resuming takes another press
        // once the map panel is inactive.
        const Mode mode = panels::currentMode();
        if (mode == Mode::InInventoryLocating) {
            if (InventoryManager* inv = InventoryManager::Instance.get()) inv->CancelLocating();
        } else if (panels::isActive(Panel_ShopName)) {
            // Typing the shop's name: Escape does nothing, and nothing else is read.
        } else if (mode == Mode::InSellerList) {
            Hide_Panel_SellerShop(false);
        } else if (mode == Mode::InMechanicSelecting) {
            ToolButton::ToggleToolPanel();
        } else if (panels::isActive(MapPanel)) {
            ToogleMap();
        } else if (isPaused) {
            Click_Continue();
        } else {
            Click_Pause();
        }
        // Reached even when the naming panel swallowed the key, so neither the selection key nor M
        // is read in the same frame.
        return;
    }
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    // A selection key of None means that no key is assigned, so it is never polled.
    if (gm && gm->SelectionKey != engine::KeyCode::None &&
        engine::Input::getKeyDown(gm->SelectionKey) && !isGameOver) {
        ToolButton::ToggleToolPanel();
        return;
    }
    // The map reacts to the release of the key, not the press. While the shop is being named, M is
    // just a letter of the name and must not open the map.
    if (engine::Input::getKeyUp(engine::KeyCode::M) && !panels::isActive(Panel_ShopName))
        ToogleMap();
}

// The status is refreshed before the amount is announced. The amount is passed on unchanged, sign
// included.
void GameCanvas::OnEconomyChanged(const EconomyChange& change) {
    UpdateStatus();
    Show_SpendGet(change.amount);
}

// ---- status, bars and notices ----

void GameCanvas::UpdateStatus() {
    status_.UpdateStatus(*this);
}
void GameCanvas::Show_SpendGet(int amount) {
    status_.Show_SpendGet(*this, amount);
}
void GameCanvas::UpdateHealth() {
    status_.UpdateHealth(*this);
}
void GameCanvas::UpdateStamina() {
    status_.UpdateStamina(*this);
}
void GameCanvas::ShowCrosshair() {
    status_.ShowCrosshair(*this);
}
void GameCanvas::PlayEyelids(const std::string& clip) {
    status_.PlayEyelids(*this, clip);
}
void GameCanvas::Blink() {
    status_.Blink(*this);
}
void GameCanvas::Show_Blood_Effect() {
    status_.Show_Blood_Effect(*this);
}

void GameCanvas::Show_Warning(ItemScript& item, const std::string& message) {
    prompts_.Show_Warning(*this, item, message);
}
std::optional<engine::Vec2> GameCanvas::CrosshairCentre() const {
    return prompts_.CrosshairCentre(*this);
}
void GameCanvas::Show_WarningShort(const std::string& message) {
    prompts_.Show_WarningShort(*this, message);
}
void GameCanvas::Hide_Warning() {
    prompts_.Hide_Warning(*this);
}
void GameCanvas::ShowHint(const std::string& text) {
    prompts_.ShowHint(*this, text);
}
void GameCanvas::Show_GrabbingHint() {
    prompts_.Show_GrabbingHint(*this);
}
void GameCanvas::Hide_GrabbingHint() {
    prompts_.Hide_GrabbingHint(*this);
}

void GameCanvas::Show_Warning_Not(const std::string& textID, bool isPositive) {
    banner_.Show(*this, textID, isPositive);
}
void GameCanvas::Hide_Warning_Not() {
    banner_.Hide(*this);
}

// ---- pause and menu ----

void GameCanvas::Click_ButtonPause() {
    if (isPaused)
        Click_Continue();
    else
        Click_Pause();
}
void GameCanvas::Click_Pause() {
    pause_.Pause(*this);
}
void GameCanvas::Click_Continue() {
    pause_.Continue(*this);
}
void GameCanvas::Click_Settings() {
    pause_.OpenSettings(*this);
}
void GameCanvas::Click_Close_Settings() {
    pause_.CloseSettings(*this);
}
void GameCanvas::Click_Restart() {
    pause_.Restart();
}
void GameCanvas::Click_BacktoMenu() {
    pause_.BackToMenu();
}
void GameCanvas::Click_ShowNote() {
    pause_.ShowNote(*this);
}
void GameCanvas::Show_GameUI() {
    panels::setActive(Panel_GameUI, true);
}
void GameCanvas::Hide_GameUI() {
    panels::setActive(Panel_GameUI, false);
}

// ---- inventory and seller shop ----

void GameCanvas::Show_Inventory() {
    inventory_.ShowStorage(*this, 0);
}
// Opens through the same helper call as Show_Inventory and differs only in the number passed, so a
// change to ShowStorage affects both.
void GameCanvas::Show_OrderBoxShipment() {
    inventory_.ShowStorage(*this, 2);
}
void GameCanvas::Hide_Inventory() {
    inventory_.Hide(*this);
}
void GameCanvas::Show_Panel_SellerShop() {
    inventory_.ShowSellerShop(*this);
}
// Escape in onUpdate closes the seller shop through this method too, with showHammer false.
void GameCanvas::Hide_Panel_SellerShop(bool showHammer) {
    inventory_.HideSellerShop(*this, showHammer);
}
void GameCanvas::CloseInventoryForPlacing() {
    inventory_.CloseForPlacing(*this);
}

// ---- tool panel and map ----

void GameCanvas::Click_Tab() {
    toolButton_.Click(*this);
}
// Shared by the M key and by Escape while the map panel is active, so both give the same result.
void GameCanvas::ToogleMap() {
    map_.Toggle(*this);
}

// ---- shop name and price ----

void GameCanvas::Show_Panel_ShopName() {
    shopName_.Show(*this);
}
void GameCanvas::InputChange_TextShopName() {
    shopName_.NameChanged(*this);
}
void GameCanvas::SelectColor(engine::Color colorCode) {
    shopName_.SelectColor(*this, colorCode);
}
// Neither the name nor the colour is passed in, so Submit depends on what the earlier naming calls
// left behind in the helper or the canvas.
void GameCanvas::Submit_ShopName() {
    shopName_.Submit(*this);
}

// The product is named only here. The increase, decrease and save clicks carry no name, so they
// rely on this call having come first to set which product they change.
void GameCanvas::Show_Panel_Product_Price(const std::string& productName) {
    price_.Show(*this, productName);
}
void GameCanvas::Click_Product_Price_Increase() {
    price_.Increase(*this);
}
void GameCanvas::Click_Product_Price_Decrease() {
    price_.Decrease(*this);
}
void GameCanvas::Click_Product_Price_Save() {
    price_.Save(*this);
}

} // namespace Vellmora

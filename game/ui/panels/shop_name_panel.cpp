/*
 * Edits the sign of the manager's currently selected shop while the panel is open, then has that
 * shop buy and save itself. Typing and colour picks go straight to the shop, so no pending choice
 * is kept here. The shop has to be selected before Show: without one the panel still opens and
 * suspends play, but edits have no effect. Submit ends the selection and lifts the suspension Show
 * took.
 */
#include "game/ui/panels/shop_name_panel.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/core/shop_name_text.h"
#include "game/ui/game_canvas.h"
#include "game/world/shop_script.h"

namespace Vellmora {

namespace {

ShopScript* selectedShop() {
    auto* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->currentSelectedShop.get() : nullptr;
}

/// Equal as the save writes colours (three decimals).
bool sameColour(engine::Color a, engine::Color b) {
    // Rounding to three decimals moves a channel by at most 0.0005, so a colour read back still
    // matches: 0.3333 saved as 0.333 is off by 0.0003. A difference of 0.001 already counts as
    // another colour.
    constexpr float kSaved = 0.0006f;
    return std::abs(a.r - b.r) < kSaved && std::abs(a.g - b.g) < kSaved &&
           std::abs(a.b - b.b) < kSaved && std::abs(a.a - b.a) < kSaved;
}

} // namespace

void ShopNamePanel::Show(GameCanvas& hud) {
    if (auto* panel = hud.Panel_ShopName.get()) {
        panel->setActive(true);
        // The panel's picture of the sign is whatever the selected shop's sign camera draws.
        if (ShopScript* shop = selectedShop()) {
            auto* view = panel->getComponentInChildren<engine::ui::RawImage>();
            const auto* camObject = shop->camera.get();
            const auto* cam =
                camObject ? camObject->getComponentInChildren<engine::Camera>(true) : nullptr;
            // Without a camera that draws into a texture, the picture keeps what it had.
            if (view && cam && cam->targetTexture) view->texture = cam->targetTexture;
        }
    }
    ShopScript* shop = selectedShop();
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    // The rent line is emptied when the shop is already rented or none is selected.
    if (engine::ui::Text* rent = hud.Text_ShopRent.get())
        rent->text = shop && gm && !shop->isRented ? "Rent " + gm->MoneyText(shop->RentPrice) : "";
    if (shop) MarkChosen(hud, shop->SignColor);
    if (auto* field = hud.inputfield_ShopName.get()) {
        field->characterLimit = kShopNameMaxLength;
        field->activate();
    }
    PlaySuspension::SuspendFor(SuspendReason::ShopName);
}

void ShopNamePanel::NameChanged(GameCanvas& hud) {
    ShopScript* shop = selectedShop();
    const auto* field = hud.inputfield_ShopName.get();
    if (!shop || !field) return;
    // Only the sign gets the cleaned name; the field keeps the text as typed.
    shop->SetSignText(CleanShopName(field->text()));
}

void ShopNamePanel::SelectColor(GameCanvas& hud, engine::Color colorCode) {
    ShopScript* shop = selectedShop();
    if (!shop) return;
    // Kept on the shop because Show marks the swatch from this value the next time.
    shop->SignColor = colorCode;
    shop->ApplySignColor(colorCode);
    MarkChosen(hud, colorCode);
}

void ShopNamePanel::MarkChosen(GameCanvas& hud, engine::Color color) {
    engine::GameObject* panel = hud.Panel_ShopName.get();
    if (!panel) return;
    for (Colorscript* swatch : panel->getComponentsInChildren<Colorscript>(true))
        if (engine::GameObject* mark = swatch->chosenMark.get())
            mark->setActive(sameColour(swatch->colorCode, color));
}

void ShopNamePanel::Submit(GameCanvas& hud) {
    auto* gm = AdvancedGameManager::Instance.get();
    // Runs before the selection and the field are cleared, while the sign still carries the typed
    // name.
    if (ShopScript* shop = selectedShop()) shop->BuyAndSaveDetails();
    if (auto* panel = hud.Panel_ShopName.get()) panel->setActive(false);
    if (gm) gm->currentSelectedShop = nullptr;
    // Emptied once no shop is selected, so that the cleared field changes no sign.
    if (auto* field = hud.inputfield_ShopName.get()) {
        field->deactivate();
        field->setText("");
    }
    PlaySuspension::ResumeFrom(SuspendReason::ShopName);
}

} // namespace Vellmora

// While an order box is carried: the hint under the clock, and on the touch scheme the
// stock button among the right thumb's buttons.
#include "game/ui/stocking_bar.h"
#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content {

namespace eui = engine::ui;

void buildStockingBar(engine::Scene& scene, HudRefs& hud) {
    // On the play layer, so that it goes with the rest of it while paused.
    engine::Transform& parent =
        hud.panelGameUI ? hud.panelGameUI->transform() : hudCanvas(scene, hud);
    // The hint under the clock, clear of the carried box at the foot of the view.
    eui::Image& bar = eui::createPanel(parent, "Panel_Stocking", {760, 104});
    content::ui::place(bar, {0.5f, 1}, {0, -140}, {760, 104});
    eui::Text& hint = eui::createText(bar.transform(), "Text_StockingHint", "",
                                      eui::style::kFontSmall, eui::TextAnchor::MiddleCenter);
    content::ui::place(hint, {0.5f, 0.5f}, {0, 0}, {720, 96});
    // The stock button among the right thumb's buttons, left of grab and jump.
    eui::Button& stock =
        eui::createButton(parent, "Button_Stock", "Stock", eui::ButtonKind::Primary, {170, 170});
    content::ui::place(stock, {1, 0}, {-635, 235}, {170, 170});
    stock.getComponent<eui::Image>()->cornerRadius = 85;
    stock.gameObject().setActive(false);

    StockingBar& logic = scene.createObject("StockingBar").addComponent<StockingBar>();
    logic.Panel_Stocking = bar.gameObject();
    logic.Text_StockingHint = hint;
    logic.Button_Stock = stock.gameObject();
    stock.onClick.addListener(logic, &StockingBar::Click_Button_Stock);
}

} // namespace Vellmora::content

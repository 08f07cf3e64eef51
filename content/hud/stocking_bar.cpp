// The bar at the foot of the screen while an order box is carried: the hint, and on the
// touch scheme the stock button beside it.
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
    eui::Image& bar = eui::createPanel(parent, "Panel_Stocking", {860, 150});
    content::ui::place(bar, {0.5f, 0}, {0, 36}, {860, 150});
    eui::Text& hint = eui::createText(bar.transform(), "Text_StockingHint", "",
                                      eui::style::kFontSmall, eui::TextAnchor::MiddleLeft);
    content::ui::place(hint, {0, 0.5f}, {36, 0}, {600, 120});
    eui::Button& stock = eui::createButton(bar.transform(), "Button_Stock", "Stock",
                                           eui::ButtonKind::Primary, {136, 136});
    content::ui::place(stock, {1, 0.5f}, {-24, 0}, {136, 136});
    stock.getComponent<eui::Image>()->cornerRadius = 68;

    StockingBar& logic = scene.createObject("StockingBar").addComponent<StockingBar>();
    logic.Panel_Stocking = bar.gameObject();
    logic.Text_StockingHint = hint;
    logic.Button_Stock = stock.gameObject();
    stock.onClick.addListener(logic, &StockingBar::Click_Button_Stock);
}

} // namespace Vellmora::content

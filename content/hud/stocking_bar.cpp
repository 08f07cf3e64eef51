// The bar at the foot of the screen while an order box is carried: the hint, and on the
// touch scheme the stock button beside it.
#include "game/ui/stocking_bar.h"
#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content {

namespace ui = engine::ui;

void buildStockingBar(engine::Scene& scene, HudRefs& hud) {
    // On the play layer, so that it goes with the rest of it while paused.
    engine::Transform& parent =
        hud.panelGameUI ? hud.panelGameUI->transform() : hudCanvas(scene, hud);
    ui::Image& bar = ui::createPanel(parent, "Panel_Stocking", {860, 150});
    bar.getComponent<ui::RectTransform>()->place({0.5f, 0}, {0, 36}, {860, 150});
    ui::Text& hint = ui::createText(bar.transform(), "Text_StockingHint", "", ui::style::kFontSmall,
                                    ui::TextAnchor::MiddleLeft);
    hint.getComponent<ui::RectTransform>()->place({0, 0.5f}, {36, 0}, {600, 120});
    ui::Button& stock = ui::createButton(bar.transform(), "Button_Stock", "Stock",
                                         ui::ButtonKind::Primary, {136, 136});
    stock.getComponent<ui::RectTransform>()->place({1, 0.5f}, {-24, 0}, {136, 136});
    stock.getComponent<ui::Image>()->cornerRadius = 68;

    StockingBar& logic = scene.createObject("StockingBar").addComponent<StockingBar>();
    logic.Panel_Stocking = bar.gameObject();
    logic.Text_StockingHint = hint;
    logic.Button_Stock = stock.gameObject();
    stock.onClick.addListener(logic, &StockingBar::Click_Button_Stock);
}

} // namespace Vellmora::content

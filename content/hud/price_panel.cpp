// The price panel of a product kind: its name, what one costs the store, the selling
// price with a step down and a step up, the verdict customers will give, cancel and save.
#include "game/ui/panels/price_panel.h"
#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/game_canvas.h"

namespace Vellmora::content {

namespace {

namespace eui = engine::ui;
using engine::ui::TextAnchor;

} // namespace

// Builds the whole panel first and connects it to GameCanvas at the end. The name, cost and
// verdict start empty; GameCanvas receives references to them, so new text rows must be handed
// over in the same way.
void buildPricePanel(engine::Scene& scene, HudRefs& hud) {
    engine::Transform& canvas = hudCanvas(scene, hud);
    GameCanvas* game = hudComponent(hud);
    const float h = eui::style::kControlHeight;

    eui::Image& panel = eui::createPanel(canvas, "Panel_Product_Price", {760, 560});
    auto& t = panel.transform();
    // Rows hang from the top edge, so their y offsets are negative and grow downwards: 40, 120,
    // 196, 290, 388. Cancel and save are measured up from the bottom edge instead.
    eui::Text& name =
        content::ui::label(t, "Text_Product_Name", "", eui::style::kFontTitle,
                           TextAnchor::MiddleCenter, {0.5f, 1}, {0, -40}, {680, 56}, true);
    content::ui::label(t, "CostCaption", "Cost to the store", eui::style::kFontBody,
                       TextAnchor::MiddleLeft, {0, 1}, {48, -120}, {400, 48})
        .color = palette::kTextMuted;
    // Anchored to the right edge with the same 48 inset as the caption on the left. In the
    // 760-wide panel the caption spans 48 to 448 and the cost 472 to 712, so they share a row
    // without touching.
    eui::Text& cost = content::ui::label(t, "Text_Product_Cost", "", eui::style::kFontBody,
                                         TextAnchor::MiddleRight, {1, 1}, {-48, -120}, {240, 48});
    content::ui::label(t, "PriceCaption", "Selling price", eui::style::kFontBody,
                       TextAnchor::MiddleLeft, {0, 1}, {48, -196}, {400, 48})
        .color = palette::kTextMuted;

    eui::Button& down =
        eui::createButton(t, "Button_Price_Decrease", "-", eui::ButtonKind::Secondary, {h, h});
    content::ui::place(down, {0.5f, 1}, {-200, -290}, {h, h});
    eui::InputField& field = eui::createInputField(t, "InputField_Product_Price", "",
                                                   eui::InputField::ContentType::IntegerNumber);
    content::ui::place(field, {0.5f, 1}, {0, -290}, {260, h});
    // Together with the integer content type this keeps a minus sign out, and the length limit
    // comes from PricePanel so that both agree on the longest price.
    field.allowNegative = false;
    field.characterLimit = PricePanel::kMaxDigits;
    eui::Button& up =
        eui::createButton(t, "Button_Price_Increase", "+", eui::ButtonKind::Secondary, {h, h});
    content::ui::place(up, {0.5f, 1}, {200, -290}, {h, h});

    eui::Text& status =
        content::ui::label(t, "Text_Product_Status", "", eui::style::kFontTitle,
                           TextAnchor::MiddleCenter, {0.5f, 1}, {0, -388}, {680, 56}, true);

    eui::Button& cancel =
        eui::createButton(t, "Button_Price_Cancel", "Cancel", eui::ButtonKind::Secondary, {300, h});
    // The centres lie 170 either side of the middle and the buttons are 300 wide, which leaves a
    // gap of 40 between them.
    content::ui::place(cancel, {0.5f, 0}, {-170, 32}, {300, h});
    eui::Button& save =
        eui::createButton(t, "Button_Price_Save", "Save", eui::ButtonKind::Primary, {300, h});
    content::ui::place(save, {0.5f, 0}, {170, 32}, {300, h});

    // Without a GameCanvas the widgets still exist, but no button does anything and no reference
    // is stored.
    if (game) {
        down.onClick.addListener(*game, &GameCanvas::Click_Product_Price_Decrease);
        up.onClick.addListener(*game, &GameCanvas::Click_Product_Price_Increase);
        cancel.onClick.addListener(*game, &GameCanvas::Click_Product_Price_Cancel);
        save.onClick.addListener(*game, &GameCanvas::Click_Product_Price_Save);
        game->Panel_Product_Price = panel.gameObject();
        game->InputField_Product_Price = field;
        game->Text_Product_Name = name;
        game->Text_Product_Cost = cost;
        game->Text_Product_Status = status;
    }
    // Outside the check above, so the panel starts hidden in either case.
    panel.gameObject().setActive(false);
}

} // namespace Vellmora::content

// The price panel of a product kind: its name, what one costs the store, the selling
// price with a step down and a step up, the verdict customers will give, cancel and save.
#include "game/ui/panels/price_panel.h"
#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/store/store_parts.h"
#include "content/ui/palette.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/game_canvas.h"

namespace Vellmora::content {

namespace {

using engine::Vec2;
namespace ui = engine::ui;

ui::Text& label(engine::Transform& parent, const char* name, std::string text, float size,
                Vec2 anchor, Vec2 at, Vec2 box, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    ui::Text& t = ui::createText(parent, name, std::move(text), size, align);
    t.getComponent<ui::RectTransform>()->place(anchor, at, box);
    return t;
}

} // namespace

void buildPricePanel(engine::Scene& scene, HudRefs& hud) {
    engine::Transform& canvas = hudCanvas(scene, hud);
    GameCanvas* game = hudComponent(hud);

    ui::Image& panel = ui::createPanel(canvas, "Panel_Product_Price", {760, 560});
    auto& t = panel.transform();
    ui::Text& name = label(t, "Text_Product_Name", "", ui::style::kFontTitle, {0.5f, 1}, {0, -40},
                           {680, 56}, ui::TextAnchor::MiddleCenter);
    name.bold = true;

    label(t, "CostCaption", "Cost to the store", ui::style::kFontBody, {0, 1}, {48, -120},
          {400, 48})
        .color = palette::kTextMuted;
    ui::Text& cost = label(t, "Text_Product_Cost", "", ui::style::kFontBody, {1, 1}, {-48, -120},
                           {240, 48}, ui::TextAnchor::MiddleRight);

    label(t, "PriceCaption", "Selling price", ui::style::kFontBody, {0, 1}, {48, -196}, {400, 48})
        .color = palette::kTextMuted;
    const float h = ui::style::kControlHeight;
    ui::Button& down =
        ui::createButton(t, "Button_Price_Decrease", "-", ui::ButtonKind::Secondary, {h, h});
    down.getComponent<ui::RectTransform>()->place({0.5f, 1}, {-200, -290}, {h, h});
    ui::InputField& field = ui::createInputField(t, "InputField_Product_Price", "",
                                                 ui::InputField::ContentType::IntegerNumber);
    field.getComponent<ui::RectTransform>()->place({0.5f, 1}, {0, -290}, {260, h});
    field.allowNegative = false;
    field.characterLimit = PricePanel::kMaxDigits;
    ui::Button& up =
        ui::createButton(t, "Button_Price_Increase", "+", ui::ButtonKind::Secondary, {h, h});
    up.getComponent<ui::RectTransform>()->place({0.5f, 1}, {200, -290}, {h, h});

    ui::Text& status = label(t, "Text_Product_Status", "", ui::style::kFontTitle, {0.5f, 1},
                             {0, -388}, {680, 56}, ui::TextAnchor::MiddleCenter);
    status.bold = true;

    ui::Button& cancel =
        ui::createButton(t, "Button_Price_Cancel", "Cancel", ui::ButtonKind::Secondary, {300, h});
    cancel.getComponent<ui::RectTransform>()->place({0.5f, 0}, {-170, 32}, {300, h});
    ui::Button& save =
        ui::createButton(t, "Button_Price_Save", "Save", ui::ButtonKind::Primary, {300, h});
    save.getComponent<ui::RectTransform>()->place({0.5f, 0}, {170, 32}, {300, h});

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
    panel.gameObject().setActive(false);
}

} // namespace Vellmora::content

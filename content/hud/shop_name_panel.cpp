// The naming panel of a shop being rented: a picture of the sign from its camera, the
// name field (the sign follows every edit), a palette of sign colours, confirm.
#include <array>

#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/shop/shop_tuning.h"
#include "content/ui/palette.h"
#include "engine/ui/ui_factory.h"
#include "game/core/shop_name_text.h"
#include "game/ui/game_canvas.h"
#include "game/world/shop_script.h"

namespace Vellmora::content {

namespace {

using engine::Vec2;
namespace ui = engine::ui;

// The name becomes the end of the swatch button's object name, so it must be unique in the
// palette; the colour is both shown on the swatch and given to its Colorscript.
struct PaletteEntry {
    const char* name;
    engine::Color color;
};

// Colours that white lettering reads on; the first is the sign's own colour.
constexpr std::array<PaletteEntry, 10> kPalette = {{
    {"Blue", {0, 0, 1, 1}},
    {"Navy", engine::Color::rgb8(28, 44, 96)},
    {"Red", engine::Color::rgb8(190, 40, 40)},
    {"Green", engine::Color::rgb8(36, 128, 64)},
    {"Teal", engine::Color::rgb8(20, 120, 128)},
    {"Orange", engine::Color::rgb8(214, 110, 24)},
    {"Purple", engine::Color::rgb8(110, 48, 140)},
    {"Pink", engine::Color::rgb8(196, 60, 120)},
    {"Brown", engine::Color::rgb8(110, 70, 40)},
    {"Charcoal", engine::Color::rgb8(44, 46, 52)},
}};

// Returns the text so that the caller can go on to set its weight and colour; the anchor, offset
// and box go straight to place.
ui::Text& label(engine::Transform& parent, const char* name, std::string text, float size,
                Vec2 anchor, Vec2 at, Vec2 box, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
    ui::Text& t = ui::createText(parent, name, std::move(text), size, align);
    t.getComponent<ui::RectTransform>()->place(anchor, at, box);
    return t;
}

} // namespace

void buildShopNamePanel(engine::Scene& scene, HudRefs& hud) {
    engine::Transform& canvas = hudCanvas(scene, hud);
    GameCanvas* game = hudComponent(hud);

    // Above the speech panel at the bottom of the screen.
    ui::Image& panel = ui::createPanel(canvas, "Panel_ShopName", {980, 700});
    panel.getComponent<ui::RectTransform>()->anchoredPosition = {0, 72};
    auto& t = panel.transform();
    ui::Text& title = label(t, "Title", "Name your shop", ui::style::kFontTitle, {0.5f, 1},
                            {0, -28}, {900, 56}, ui::TextAnchor::MiddleCenter);
    title.bold = true;
    // What confirming will take from the player's money.
    ui::Text& rent = label(t, "Text_ShopRent", "", ui::style::kFontBody, {1, 1}, {-40, -28},
                           {240, 56}, ui::TextAnchor::MiddleRight);
    rent.bold = true;
    rent.color = palette::kAccent;

    // The sign camera's picture, in the proportions of its texture.
    const engine::Vec2 viewSize{270.0f * kSignViewWidth / kSignViewHeight, 270};
    // The height is fixed at 270 and the width follows the sign view's ratio, so a 2:1 view would
    // be 540 wide. It is created with a null texture. The picture ends 366 below the panel's top,
    // 18 above the name field.
    ui::RawImage& view = ui::createRawImage(t, "Image_SignView", viewSize, nullptr);
    view.getComponent<ui::RectTransform>()->place({0.5f, 1}, {0, -96}, viewSize);
    view.cornerRadius = ui::style::kSmallRadius;

    ui::InputField& field = ui::createInputField(t, "InputField_ShopName", "Type the shop's name");
    field.getComponent<ui::RectTransform>()->place({0.5f, 1}, {0, -384},
                                                   {900, ui::style::kControlHeight});
    field.characterLimit = kShopNameMaxLength;

    label(t, "ColorCaption", "Sign colour", ui::style::kFontSmall, {0, 1}, {40, -476}, {400, 36})
        .color = palette::kTextMuted;
    // Ten swatches of 72 with nine gaps of 18 take 720 + 162 = 882 of the 900 units. An eleventh
    // colour would need 972 and overflow the row, so a longer palette needs smaller swatches or
    // gaps.
    ui::RectTransform& swatches = ui::createRect(t, "Palette", {900, 72});
    swatches.place({0.5f, 1}, {0, -518}, {900, 72});
    auto& row = swatches.gameObject().addComponent<ui::LinearLayout>();
    row.axis = ui::LinearLayout::Axis::Horizontal;
    row.spacing = 18;
    // Keeps the swatches at their own 72-unit size instead of letting the layout resize them.
    row.stretchChildren = false;
    for (const PaletteEntry& entry : kPalette) {
        ui::Button& b =
            ui::createButton(swatches.transform(), std::string("Button_Color_") + entry.name, "",
                             ui::ButtonKind::Secondary, {72, 72});
        if (auto* img = b.getComponent<ui::Image>()) img->color = entry.color;
        Colorscript& code = b.gameObject().addComponent<Colorscript>();
        // The same entry colours the swatch and sets the code, so a click passes on exactly the
        // colour shown.
        code.colorCode = entry.color;
        // The chosen colour: a white ring inside its swatch.
        ui::Image& ring = ui::createImage(b.transform(), "Chosen", {72, 72}, entry.color);
        ring.getComponent<ui::RectTransform>()->stretch();
        ring.cornerRadius = ui::style::kControlRadius;
        ring.borderWidth = 7;
        ring.borderColor = palette::kText;
        // The ring covers the whole swatch, so it must let touches through or the button beneath
        // would not get the click.
        ring.raycastTarget = false;
        // Every ring starts hidden, the first colour's included; Colorscript holds the reference
        // through which its own ring can be shown.
        ring.gameObject().setActive(false);
        code.chosenMark = ring.gameObject();
        b.onClick.addListener(code, &Colorscript::Click_Code);
    }

    ui::Button& confirm =
        ui::createButton(t, "Button_ShopName_Confirm", "Open for business", ui::ButtonKind::Primary,
                         {420, ui::style::kControlHeight});
    // Measured up from the bottom edge. The palette ends 590 below the top of the 700-high panel,
    // which leaves 110, so with the offset of 20 the control height may reach 90 before the two
    // meet.
    confirm.getComponent<ui::RectTransform>()->place({0.5f, 0}, {0, 20},
                                                     {420, ui::style::kControlHeight});

    if (game) {
        // A lambda is used because the event passes the new text while the handler takes no
        // argument. It holds the canvas through a Ref and checks it on each edit, so an edit with
        // no canvas left is ignored.
        field.onValueChanged.addListener([ref = engine::Ref<GameCanvas>(game)](const std::string&) {
            if (GameCanvas* g = ref.get()) g->InputChange_TextShopName();
        });
        confirm.onClick.addListener(*game, &GameCanvas::Submit_ShopName);
        game->Panel_ShopName = panel.gameObject();
        game->inputfield_ShopName = field;
        game->Text_ShopRent = rent;
    }
    // Hidden whether or not a GameCanvas was found to take the references.
    panel.gameObject().setActive(false);
}

} // namespace Vellmora::content

#include "content/hud/hud_parts.h"
#include "content/ui/icons.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"
#include "game/store/inventory_manager.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kOverWorld = palette::kPanel.withAlpha(0.86f);

/// A square-ish button with an icon over a small caption; returns the caption.
Text& iconButton(Transform& row, const char* name, const char* caption, Vec2 size, Button** out) {
    Button& button = createButton(row, name, "", ButtonKind::Secondary, size);
    button.getComponent<Image>()->color = kOverWorld;
    button.getComponent<Image>()->cornerRadius = 22;
    RectTransform& slot = createRect(button.transform(), "Icon", {44, 44});
    slot.place({0.5f, 1}, {0, -14}, {44, 44});
    Text& t = ui::label(button.transform(), "Caption", caption, style::kFontSmall,
                        TextAnchor::MiddleCenter, {0.5f, 0}, {0, 8}, {size.x - 8, 32}, true);
    t.wrap = false;
    t.color = palette::kTextMuted;
    *out = &button;
    return t;
}

void pauseGlyph(Transform& slot) {
    for (float x : {-9.0f, 9.0f}) {
        Image& bar = createImage(slot, "Bar", {11, 36}, palette::kText);
        bar.cornerRadius = 4;
        bar.raycastTarget = false;
        ui::place(bar, {0.5f, 0.5f}, {x, 0}, {11, 36});
    }
}

} // namespace

void buildButtons(HudBuild& b) {
    // Top right; the top centre stays free for the clock.
    RectTransform& row = createRect(b.gameUI, "Buttons", {420, 108});
    row.place({1, 1}, {-32, -28}, {420, 108});
    LinearLayout& layout = row.gameObject().addComponent<LinearLayout>();
    layout.axis = LinearLayout::Axis::Horizontal;
    layout.spacing = 14;
    layout.stretchChildren = false;
    // The row hugs the right edge and is exactly as wide as the buttons it shows.
    layout.fitContent = true;
    const Vec2 size{128, 108};

    Button* tab = nullptr;
    iconButton(row.transform(), "Button_Tab", "Tools", size, &tab);
    ui::icon(*tab->transform().find("Icon"), "Glyph", icons::toolbox(), palette::kAccent,
             {0.5f, 0.5f}, {0, 0}, {44, 44});
    tab->onClick.addListener(b.canvas, &GameCanvas::Click_Tab);
    // The touch controls have their own, by the right thumb.
    b.canvas.Panels_Desktop.emplace_back(&tab->gameObject());

    Button* map = nullptr;
    Text& mapText = iconButton(row.transform(), "Button_Map", "Map (M)", size, &map);
    mapText.gameObject().setName("Text_Map");
    ui::icon(*map->transform().find("Icon"), "Glyph", icons::pin(), palette::kSecondary,
             {0.5f, 0.5f}, {0, 0}, {44, 44});
    map->onClick.addListener(b.canvas, &GameCanvas::ToogleMap);
    b.canvas.Text_Map = mapText;

    Button* pause = nullptr;
    iconButton(row.transform(), "Button_Pause", "Pause", size, &pause);
    pauseGlyph(*pause->transform().find("Icon"));
    pause->onClick.addListener(b.canvas, &GameCanvas::Click_ButtonPause);

    // The placement bar, shown by the inventory while a fitting is being placed.
    Image& bar = createPanel(b.gameUI, "Panel_LocatingInfo", {1040, 168});
    bar.color = kOverWorld;
    ui::place(bar, {0.5f, 0}, {0, 36}, {1040, 168});
    ui::label(bar.transform(), "Title", "Place the fitting", style::kFontSmall,
              TextAnchor::MiddleLeft, {0, 1}, {36, -26}, {520, 34}, true)
        .color = palette::kTextMuted;
    // Whether it fits, in words and a sign (the placement's view fills them in), so that
    // the verdict reads without the hologram's green and red.
    ui::icon(bar.transform(), "Image_Fit", nullptr, Color::white(), {0, 1}, {36, -78}, {52, 52})
        .gameObject()
        .setActive(false);
    ui::label(bar.transform(), "Text_Fit", "", style::kFontTitle * 0.85f, TextAnchor::MiddleLeft,
              {0, 1}, {100, -78}, {460, 52}, true);
    if (b.settings.controllerType == ControllerType::PC)
        ui::label(bar.transform(), "Keys", "Click to place, scroll to turn, Esc to cancel",
                  style::kFontSmall, TextAnchor::MiddleLeft, {0, 1}, {36, -134}, {520, 34})
            .color = palette::kTextMuted;
    Button& rotate =
        createButton(bar.transform(), "Button_Rotate", "Rotate", ButtonKind::Secondary, {136, 136});
    ui::place(rotate, {1, 0.5f}, {-180, 0}, {136, 136});
    rotate.onClick.addListener([] {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->Click_Button_Rotate();
    });
    Button& build =
        createButton(bar.transform(), "Button_Locate", "Place", ButtonKind::Primary, {136, 136});
    ui::place(build, {1, 0.5f}, {-24, 0}, {136, 136});
    build.onClick.addListener([] {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->Click_Button_Locate();
    });
    // A touch screen has no Escape key, and the tool button waits while a fitting is
    // placed: the bar's own button takes the fitting back into storage.
    Button& cancel = createButton(bar.transform(), "Button_CancelLocating", "Cancel",
                                  ButtonKind::Ghost, {136, 136});
    ui::place(cancel, {1, 0.5f}, {-336, 0}, {136, 136});
    cancel.onClick.addListener([] {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->CancelLocating();
    });
    for (Button* btn : {&rotate, &build, &cancel})
        btn->getComponent<Image>()->cornerRadius = 68;
    b.canvas.Button_Build = *build.getComponent<Image>();
    b.canvas.Button_Rotate = *rotate.getComponent<Image>();
    bar.gameObject().setActive(false);
}

} // namespace Vellmora::content::hud

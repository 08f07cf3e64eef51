/*
 * Builds the pause card with its column of four buttons, then the settings panel, and stores both
 * in GameCanvas. Every button, including the settings panel's close button, is bound to a
 * GameCanvas method, so no menu logic lives here.
 */
#include "content/hud/hud_parts.h"
#include "content/ui/palette.h"
#include "content/ui/settings_panel.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Vec2;

void buildPauseMenu(HudBuild& b) {
    Image& back = ui::backdrop(b.menus, "Panel_Pause");
    Image& card = ui::card(back.transform(), "Card", "Paused", {640, 660});
    ui::label(card.transform(), "Subtitle", "The town waits for you.", style::kFontBody,
              TextAnchor::MiddleLeft, {0, 1}, {40, -92}, {560, 44})
        .color = palette::kTextMuted;

    RectTransform& column = createRect(card.transform(), "Buttons", {560, 440});
    // Four buttons of 92 and three gaps of 18 need 422 of the column's 440, so a fifth button
    // means a taller column and card.
    column.place({0.5f, 0}, {0, 40}, {560, 440});
    LinearLayout& layout = column.gameObject().addComponent<LinearLayout>();
    layout.spacing = 18;
    const Vec2 size{560, 92};
    struct Entry {
        const char* name;
        const char* label;
        ButtonKind kind;
        // A pointer to member lets one loop bind every row to its own handler on the same canvas.
        void (GameCanvas::*handler)();
    };
    const Entry entries[] = {
        {"Button_Continue", "Continue", ButtonKind::Primary, &GameCanvas::Click_Continue},
        {"Button_Settings", "Settings", ButtonKind::Secondary, &GameCanvas::Click_Settings},
        {"Button_Restart", "Restart", ButtonKind::Secondary, &GameCanvas::Click_Restart},
        {"Button_BacktoMenu", "Main Menu", ButtonKind::Secondary, &GameCanvas::Click_BacktoMenu},
    };
    for (const Entry& e : entries) {
        Button& button = createButton(column.transform(), e.name, e.label, e.kind, size);
        button.onClick.addListener(b.canvas, e.handler);
        if (auto* t = button.gameObject().getComponentInChildren<Text>()) t->fontSize = 34;
    }
    back.gameObject().setActive(false);
    b.canvas.Panel_Pause = back.gameObject();

    // The settings panel is built under b.menus beside the pause panel, not inside it, so hiding
    // the pause panel doesn't hide the settings too.
    SettingsPanelRefs settings = buildSettingsPanel(b.menus);
    settings.close->onClick.addListener(b.canvas, &GameCanvas::Click_Close_Settings);
    b.canvas.Panel_Settings = settings.panel;
}

} // namespace Vellmora::content::hud

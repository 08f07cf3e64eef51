// The tool panel: four tools for the hands (free hands, hammer, order stock, broom)
// and the staff buttons that hire and dismiss the cashier and the cleaner.
#include <array>

#include "content/hud/hud_canvas.h"
#include "content/scene_parts.h"
#include "content/ui/palette.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/game_canvas.h"
#include "game/ui/mechanic_selection_manager.h"

namespace Vellmora::content {

namespace {

using engine::Vec2;
namespace ui = engine::ui;

// Used for the buttons and for the width of their row, so changing it here keeps the two in step.
constexpr Vec2 kToolSize{230, 190};
constexpr Vec2 kStaffButton{300, ui::style::kControlHeight};

ui::Text& label(engine::Transform& parent, const char* name, std::string text, float size,
                Vec2 anchor, Vec2 at, Vec2 box,
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    ui::Text& t = ui::createText(parent, name, std::move(text), size, align);
    t.getComponent<ui::RectTransform>()->place(anchor, at, box);
    return t;
}

// One row of the table that drives toolButton. The number is what a click sends to
// Click_Select_Mechanic, and the member pointer names the manager's reference that receives the
// finished button, so a new tool needs a field there as well as a row here.
struct Tool {
    const char* object;
    const char* title;
    const char* caption;
    int number;
    engine::Ref<engine::GameObject> MechanicSelectionManager::*field;
};

constexpr std::array<Tool, 4> kTools = {{
    {"Button_Free", "Hands", "Carry and use", 1, &MechanicSelectionManager::Button_Free},
    {"Button_Build", "Hammer", "Place fittings", 2, &MechanicSelectionManager::Button_Build},
    {"Button_CallShipment", "Order", "Call a shipment", 3,
     &MechanicSelectionManager::Button_CallShipment},
    {"Button_Clean", "Broom", "Sweep the floor", 4, &MechanicSelectionManager::Button_Clean},
}};

ui::Button& toolButton(engine::Transform& row, const Tool& tool,
                       MechanicSelectionManager& manager) {
    // The button's own label stays empty because two texts are laid over it. Around the button's
    // centre the title spans -6 to 50 and the caption -60 to -20, which leaves 14 units between
    // them.
    ui::Button& b = ui::createButton(row, tool.object, "", ui::ButtonKind::Secondary, kToolSize);
    auto& t = b.transform();
    label(t, "Label", tool.title, ui::style::kFontTitle, {0.5f, 0.5f}, {0, 22}, {210, 56}).bold =
        true;
    label(t, "Caption", tool.caption, ui::style::kFontSmall, {0.5f, 0.5f}, {0, -40}, {210, 40})
        .color = palette::kTextMuted;
    // The highlight a chosen tool would wear; every toggle of the panel switches it off.
    ui::Outline& outline = b.gameObject().addComponent<ui::Outline>();
    outline.effectColor = palette::kAccent;
    outline.effectDistance = {5, -5};
    outline.setEnabled(false);
    // The tool's number is copied into the listener and the manager is held through a Ref, so a
    // click does nothing once that Ref gives null.
    b.onClick.addListener([ref = engine::Ref<MechanicSelectionManager>(manager), n = tool.number] {
        if (auto* m = ref.get()) m->Click_Select_Mechanic(n);
    });
    // The member access binds tighter than the pointer-to-member operator, so this picks the
    // manager's field named by the table row and stores the button there.
    manager.*tool.field = b.gameObject();
    return b;
}

// Plain pointers into widgets that the scene's hierarchy holds; they serve only to carry the
// widgets from staffColumn to the wiring in buildToolPanel.
struct StaffColumn {
    engine::GameObject* hire = nullptr;
    engine::GameObject* dismiss = nullptr;
    ui::Text* salary = nullptr;
};

// Stacks one staff member's widgets up from the panel's bottom edge, centred x units from its
// middle. At -220 and 220 the 300-wide hire buttons span -370 to -70 and 70 to 370, so the columns
// stay 140 apart.
StaffColumn staffColumn(engine::Transform& panel, const char* hireName, const char* hireLabel,
                        const char* salaryName, const char* dismissName, float x) {
    StaffColumn c;
    ui::Button& hire =
        ui::createButton(panel, hireName, hireLabel, ui::ButtonKind::Primary, kStaffButton);
    hire.getComponent<ui::RectTransform>()->place({0.5f, 0}, {x, 150}, kStaffButton);
    c.hire = &hire.gameObject();
    // The salary caption hangs under its hire button and hides with it.
    c.salary = &label(hire.transform(), salaryName, "", ui::style::kFontSmall, {0.5f, 0}, {0, -40},
                      {300, 34});
    c.salary->color = palette::kTextMuted;
    ui::Button& dismiss = ui::createButton(panel, dismissName, "Dismiss", ui::ButtonKind::Danger,
                                           {200, ui::style::kControlHeight * 0.8f});
    dismiss.getComponent<ui::RectTransform>()->place({0.5f, 0}, {x, 28},
                                                     {200, ui::style::kControlHeight * 0.8f});
    c.dismiss = &dismiss.gameObject();
    c.dismiss->setActive(false); // shown while that staff member is hired
    return c;
}

} // namespace

// The click handlers for tools, staff and closing all go to the manager, while the staff widgets
// themselves are handed to GameCanvas. Without a GameCanvas the buttons are therefore still wired,
// but nothing receives the staff references.
void buildToolPanel(engine::Scene& scene, HudRefs& hud) {
    engine::Transform& canvas = hudCanvas(scene, hud);
    GameCanvas* game = hudComponent(hud);

    // The manager stays active while its panel is hidden.
    ui::RectTransform& root = ui::createRect(canvas, "ToolPanel");
    root.stretch();
    MechanicSelectionManager& manager = root.gameObject().addComponent<MechanicSelectionManager>();

    // Above the speech panel at the bottom of the screen.
    ui::Image& panel = ui::createPanel(root.transform(), "Panel_MechanicSelection", {1120, 640});
    panel.getComponent<ui::RectTransform>()->anchoredPosition = {0, 50};
    auto& t = panel.transform();
    label(t, "Title", "Tools", ui::style::kFontTitle, {0.5f, 1}, {0, -24}, {600, 56}).bold = true;

    // Four buttons and three gaps: 920 + 72 = 992, which leaves 64 on each side of the 1120-wide
    // panel. The 4 and the 3 are written out, so they must be changed along with the number of
    // rows in kTools, and the 24 along with the row's spacing.
    ui::RectTransform& tools = ui::createRect(t, "Tools", {4 * kToolSize.x + 3 * 24, kToolSize.y});
    tools.place({0.5f, 1}, {0, -100}, {4 * kToolSize.x + 3 * 24, kToolSize.y});
    auto& row = tools.gameObject().addComponent<ui::LinearLayout>();
    row.axis = ui::LinearLayout::Axis::Horizontal;
    row.spacing = 24;
    row.stretchChildren = false;
    for (const Tool& tool : kTools)
        toolButton(tools.transform(), tool, manager);

    label(t, "StaffTitle", "Staff", ui::style::kFontBody, {0.5f, 0}, {0, 250}, {600, 44}).bold =
        true;
    const StaffColumn cashier =
        staffColumn(t, "Button_Hire_Cashier", "Hire cashier", "Text_Cashier_Salary",
                    "Button_Hire_Cashier_Remover", -220);
    const StaffColumn cleaner =
        staffColumn(t, "Button_Hire_Cleaner", "Hire cleaner", "Text_Cleaner_Salary",
                    "Button_Hire_Cleaner_Remover", 220);
    // Finds the Button again from the object kept in StaffColumn and adds no listener if there is
    // none. The manager is captured by reference, which is sound because the helper is used only
    // inside this function.
    const auto bind = [&manager](engine::GameObject* g, void (MechanicSelectionManager::*op)()) {
        if (auto* b = g->getComponent<ui::Button>()) b->onClick.addListener(manager, op);
    };
    bind(cashier.hire, &MechanicSelectionManager::Click_Button_Hire_Cashier);
    bind(cashier.dismiss, &MechanicSelectionManager::Click_Button_Dismiss_Cashier);
    bind(cleaner.hire, &MechanicSelectionManager::Click_Button_Hire_Cleaner);
    bind(cleaner.dismiss, &MechanicSelectionManager::Click_Button_Dismiss_Cleaner);

    ui::Button& close = ui::createButton(t, "Button_CloseToolPanel", "Close", ui::ButtonKind::Ghost,
                                         {160, ui::style::kControlHeight * 0.8f});
    close.getComponent<ui::RectTransform>()->place({1, 1}, {-20, -20},
                                                   {160, ui::style::kControlHeight * 0.8f});
    close.onClick.addListener(manager,
                              &MechanicSelectionManager::Toogle_Panel_MechanicSelectionForSure);

    // Set outside the canvas check, since the manager needs its panel even when there is no
    // GameCanvas.
    manager.Panel_MechanicSelection = panel.gameObject();
    if (game) {
        game->Button_Hire_Cashier = cashier.hire;
        game->Button_Hire_Cashier_Remover = cashier.dismiss;
        game->Button_Hire_Cashier_SalaryText = cashier.salary;
        game->Button_Hire_Cleaner = cleaner.hire;
        game->Button_Hire_Cleaner_Remover = cleaner.dismiss;
        game->Button_Hire_Cleaner_SalaryText = cleaner.salary;
    }
    // Only the panel is switched off; the root that carries the manager stays active.
    panel.gameObject().setActive(false);
}

} // namespace Vellmora::content

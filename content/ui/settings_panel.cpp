/*
 * Builds the settings card on a full-screen backdrop: rows with a label and hint on the left and a
 * control on the right, then a closing button at the bottom. One row number places a row's label
 * and control, so rows are moved through the shared helpers. The controls are handed to a
 * SettingsScript on the backdrop object, which is returned switched off along with the script and
 * the button.
 */
#include "content/ui/settings_panel.h"

#include "content/ui/palette.h"
#include "content/ui/slider_readout.h"
#include "content/ui/widgets.h"
#include "game/player/look_sensitivity.h"

namespace Vellmora::content {

using namespace engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using ui::label;

namespace {
constexpr float kCardW = 880;
constexpr float kRowH = 112;
constexpr float kFirstRow = -116; ///< top of the first row, from the card's top

/// Top of a row, from the card's top.
float rowTop(int row) {
    // Rows count from 0 and y falls going down the card: row 1 starts at -116 - 112 = -228.
    return kFirstRow - kRowH * static_cast<float>(row);
}
/// Where a control's top edge goes so that it sits in the middle of its row.
float controlTop(int row) {
    // Half of the row's spare height stays above the control; a control taller than kRowH would
    // stick out of its row at both ends.
    return rowTop(row) - (kRowH - style::kControlHeight) * 0.5f;
}

void rowLabel(Transform& card, const char* name, const char* title, const char* hint, int row) {
    // The title covers 14 to 58 below the row's top and the hint 60 to 96, so both fit in the 112
    // of a row with 16 to spare.
    label(card, name, title, style::kFontBody, TextAnchor::MiddleLeft, {0, 1},
          {40, rowTop(row) - 14}, {420, 44}, true);
    label(card, std::string(name) + "Hint", hint, style::kFontSmall, TextAnchor::MiddleLeft, {0, 1},
          {40, rowTop(row) - 60}, {420, 36})
        .color = palette::kTextMuted;
}
} // namespace

SettingsPanelRefs buildSettingsPanel(Transform& parent) {
    Image& back = ui::backdrop(parent, "Panel_Settings");
    // Three rows end 116 + 3 * 112 = 452 below the top, which leaves 168 of the 620 for the
    // button. A fourth row would leave only 56, so the height has to grow with the rows.
    Image& card = ui::card(back.transform(), "Card", "Settings", {kCardW, 620});
    Transform& c = card.transform();

    rowLabel(c, "LabelMouse", "Look sensitivity", "How fast the view turns", 0);
    Slider& mouse = createSlider(c, "Slider_Mouse", kMinLookSensitivity, kMaxLookSensitivity,
                                 kDefaultLookSensitivity);
    ui::place(mouse, {1, 1}, {-150, controlTop(0)}, {300, style::kControlHeight});
    // The readout starts 136 from the right edge, 14 past the slider's end at 150. Its first text
    // lasts only until SliderReadout writes the slider's own value.
    Text& readout = label(c, "Text_MouseValue", "1.0x", style::kFontBody, TextAnchor::MiddleRight,
                          {1, 1}, {-40, controlTop(0)}, {96, style::kControlHeight}, true);
    readout.color = palette::kAccent;
    auto& ro = mouse.gameObject().addComponent<ui::SliderReadout>();
    ro.slider = mouse;
    ro.text = readout;
    ui::divider(c, "Divider0", rowTop(1), 32);

    rowLabel(c, "LabelQuality", "Graphics quality", "Shadows, smoothing and lamps", 1);
    // Starts empty: the settings script lists the engine's levels.
    Dropdown& quality = createDropdown(c, "DropDown_Quality", {});
    ui::place(quality, {1, 1}, {-40, controlTop(1)}, {340, style::kControlHeight});
    ui::divider(c, "Divider1", rowTop(2), 32);

    rowLabel(c, "LabelSound", "Sound", "Effects and music", 2);
    Toggle& sound = createToggle(c, "Toggle_SoundFX", true);
    ui::place(sound, {1, 1}, {-40, controlTop(2)}, {140, style::kControlHeight});

    Button& close = createButton(c, "Button_Close_Settings", "Done", ButtonKind::Primary,
                                 {360, style::kControlHeight});
    ui::place(close, {0.5f, 0}, {0, 40}, {360, style::kControlHeight});

    SettingsScript& script = back.gameObject().addComponent<SettingsScript>();
    script.Slider_Mouse = mouse;
    script.DropDown_Quality = quality;
    script.Toggle_SoundFX = sound;

    back.gameObject().setActive(false);
    return {&back.gameObject(), &script, &close};
}

} // namespace Vellmora::content

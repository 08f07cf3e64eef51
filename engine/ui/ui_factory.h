#pragma once
// Builders for the usual widgets in the game's look: each makes an object with a
// RectTransform under `parent` (centred, a sensible size) and returns its main
// component. Move and size them afterwards through their RectTransform.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

enum class ButtonKind {
    Primary,   ///< amber: the main action of a panel (Buy, Confirm)
    Secondary, ///< slate: everything else
    Danger,    ///< coral: Dismiss, Quit
    Ghost,     ///< no fill until pressed: tabs, icon buttons
};

/// A screen-space canvas at the root of `scene`.
Canvas& createCanvas(Scene& scene, std::string name, int sortOrder = 0);
/// An empty widget object (RectTransform only), `size` in canvas units.
RectTransform& createRect(Transform& parent, std::string name, Vec2 size = {100, 100});
/// A rounded panel with a soft shadow and a faint edge.
Image& createPanel(Transform& parent, std::string name, Vec2 size);
/// A plain rectangle (colour or sprite).
Image& createImage(Transform& parent, std::string name, Vec2 size, Color color = Color::white());
Text& createText(Transform& parent, std::string name, std::string text,
                 float fontSize = style::kFontBody, TextAnchor alignment = TextAnchor::MiddleLeft);
/// A rounded button with a centred bold label (child "Label").
Button& createButton(Transform& parent, std::string name, std::string label,
                     ButtonKind kind = ButtonKind::Secondary,
                     Vec2 size = {320, style::kControlHeight});
Toggle& createToggle(Transform& parent, std::string name, bool on = false);
Slider& createSlider(Transform& parent, std::string name, float min = 0, float max = 1,
                     float value = 0);
Dropdown& createDropdown(Transform& parent, std::string name, std::vector<std::string> options);
InputField& createInputField(Transform& parent, std::string name, std::string placeholder,
                             InputField::ContentType type = InputField::ContentType::Standard);
/// A vertical list: a clipping viewport (this object) and a "Content" child laid out
/// as a column that grows with its entries. Add entries under scroll.content.
ScrollRect& createScrollView(Transform& parent, std::string name, Vec2 size);
/// A progress bar: a track and a horizontally filled child ("Fill") that is returned.
Image& createBar(Transform& parent, std::string name, Vec2 size, Color fill = palette().accent);
RawImage& createRawImage(Transform& parent, std::string name, Vec2 size, TexturePtr texture);

} // namespace engine::ui

/*
 * Lays out the top left of the play layer: a horizontal row with the money and experience pills,
 * and below it the health and stamina bars. Each helper builds one widget and returns the part
 * that changes during play, the pill's text or the bar's fill, and buildStatus stores these in
 * GameCanvas. The pill helper also hands back an empty icon slot for the caller to fill.
 */
#include "content/hud/hud_parts.h"
#include "content/ui/fit_width.h"
#include "content/ui/icons.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr float kPillH = 84;
/// Pill backgrounds over the world: the panel colour, a little see-through.
constexpr Color kPillColor = palette::kPanel.withAlpha(0.86f);

/// A rounded pill holding an icon and a bold value; it widens with its value.
Text& statusPill(Transform& row, const char* name, const char* textName, Transform** iconSlot) {
    Image& pill = createPanel(row, name, {220, kPillH});
    pill.color = kPillColor;
    // A radius of half the height makes the ends full half circles, so it is derived from kPillH.
    pill.cornerRadius = kPillH / 2;
    pill.raycastTarget = false;
    RectTransform& slot = createRect(pill.transform(), "Icon", {60, 60});
    // The slot covers 14 to 74 from the left edge and the value starts at 88, leaving 14 between
    // icon and text.
    slot.place({0, 0.5f}, {14, 0}, {60, 60});
    *iconSlot = &slot.transform();
    Text& value = ui::label(pill.transform(), textName, "0", 44, TextAnchor::MiddleLeft, {0, 0.5f},
                            {88, 2}, {120, 64}, true);
    value.wrap = false;
    ui::FitWidth& fit = pill.gameObject().addComponent<ui::FitWidth>();
    fit.text = value;
    // Matches the text's x offset of 88 above; move one and the other must follow. At the minimum
    // width of 176, the 88 before and 30 after leave 58 for the value.
    fit.before = 88;
    fit.after = 30;
    fit.minWidth = 176;
    return value;
}

/// A coin: an amber disc with a darker rim and a dollar sign.
void coin(Transform& slot) {
    Image& rim = createImage(slot, "Coin", {60, 60}, palette::kAccentDark);
    rim.cornerRadius = 30;
    rim.raycastTarget = false;
    // Centred sizes of 60 and 50 leave 5 of the darker disc visible all round as the rim, and each
    // radius is half its disc's size.
    Image& face = createImage(rim.transform(), "Face", {50, 50}, palette::kAccent);
    face.cornerRadius = 25;
    face.raycastTarget = false;
    Text& sign = ui::label(face.transform(), "Sign", "$", 36, TextAnchor::MiddleCenter,
                           {0.5f, 0.5f}, {0, 1}, {50, 50}, true);
    sign.color = palette::kTextOnAccent;
}

/// An icon followed by a bar; returns the bar's fill.
Image& barRow(Transform& parent, const char* name, const char* fillName, engine::SpritePtr glyph,
              Color tint, Color fill, float top) {
    RectTransform& row = createRect(parent, name, {400, 40});
    // The two rows sit at -132 and -180, a step of 48 for a height of 40, so they are 8 apart. The
    // pills end at 28 + 84 = 112, which leaves 20 above the first bar.
    row.place({0, 1}, {40, top}, {400, 40});
    ui::icon(row.transform(), "Icon", std::move(glyph), tint, {0, 0.5f}, {0, 0}, {40, 40});
    Image& f = createBar(row.transform(), "Bar", {340, 24}, fill);
    // createBar returns the fill, whose parent is the track, so the parent is what gets placed
    // here. Placing the fill itself would shift it inside its track.
    ui::place(*f.transform().parent()->gameObject().getComponent<RectTransform>(), {0, 0.5f},
              {56, 0}, {340, 24});
    f.gameObject().setName(fillName);
    // The track reads against bright sky as well as dark interiors.
    if (auto* track = f.transform().parent()->gameObject().getComponent<Image>()) {
        track->color = palette::kTrack.withAlpha(0.85f);
        track->borderWidth = 2;
        track->borderColor = Color{1, 1, 1, 0.18f};
    }
    return f;
}

} // namespace

void buildStatus(HudBuild& b) {
    RectTransform& row = createRect(b.gameUI, "Status", {900, kPillH});
    row.place({0, 1}, {32, -28}, {900, kPillH});
    LinearLayout& layout = row.gameObject().addComponent<LinearLayout>();
    layout.axis = LinearLayout::Axis::Horizontal;
    layout.spacing = 16;
    // Keeps the row from stretching the pills, whose widths are meant to follow their values.
    layout.stretchChildren = false;

    // One pointer serves both pills: each statusPill call overwrites it, so the coin has to be
    // added before the experience pill is made, or it would land in that pill's slot.
    Transform* slot = nullptr;
    Text& money = statusPill(row.transform(), "Status_Money", "Text_Money", &slot);
    coin(*slot);
    Text& xp = statusPill(row.transform(), "Status_Experience", "Text_Experience", &slot);
    Image& badge = createImage(*slot, "Badge", {60, 60}, palette::kSecondary.withAlpha(0.22f));
    badge.cornerRadius = 30;
    badge.raycastTarget = false;
    ui::icon(badge.transform(), "Star", icons::star(), palette::kSecondary, {0.5f, 0.5f}, {0, 0},
             {44, 44});
    b.canvas.Text_Money = money;
    b.canvas.Text_Experience = xp;

    b.canvas.Image_Health = barRow(b.gameUI, "Bar_Health", "Image_Health", icons::heart(),
                                   Color::rgb8(240, 98, 92), Color::rgb8(232, 84, 76), -132);
    b.canvas.Image_Stamina = barRow(b.gameUI, "Bar_Stamina", "Image_Stamina", icons::bolt(),
                                    palette::kAccent, Color::rgb8(246, 196, 72), -180);
}

} // namespace Vellmora::content::hud

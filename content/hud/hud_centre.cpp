#include "content/hud/hud_parts.h"
#include "content/hud/prompt_backing.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/hidden_while_suspended.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

// Dark enough that light lettering reads over a cream sign or a sunlit wall.
constexpr Color kPromptCard = palette::kPanel.withAlpha(0.84f);
constexpr float kGlyph = 60;

/// A key cap: the key's name in dark letters on a light face with a darker lip.
engine::GameObject& keyGlyph(Transform& parent, Text** keyText) {
    Image& lip = createImage(parent, "Image_PromptKey", {kGlyph, kGlyph}, palette::kTextMuted);
    lip.cornerRadius = 12;
    lip.raycastTarget = false;
    Image& face = createImage(lip.transform(), "Face", {kGlyph - 6, kGlyph - 8}, palette::kKnob);
    face.cornerRadius = 10;
    face.raycastTarget = false;
    ui::place(face, {0.5f, 1}, {0, -1}, {kGlyph - 6, kGlyph - 8});
    Text& key = ui::label(face.transform(), "Text_PromptKey", "", 34, TextAnchor::MiddleCenter,
                          {0.5f, 0.5f}, {0, 0}, {kGlyph - 6, kGlyph - 8}, true);
    key.color = palette::kPanel;
    key.wrap = false;
    *keyText = &key;
    return lip.gameObject();
}

/// The touch scheme's round interact button in small: a ring around a dot.
engine::GameObject& touchGlyph(Transform& parent) {
    Image& ring = createImage(parent, "Image_PromptTouch", {kGlyph, kGlyph}, Color{1, 1, 1, 0.16f});
    ring.cornerRadius = kGlyph * 0.5f;
    ring.borderWidth = 4;
    ring.borderColor = palette::kText;
    ring.raycastTarget = false;
    Image& dot = createImage(ring.transform(), "Dot", {22, 22}, palette::kText);
    dot.cornerRadius = 11;
    dot.raycastTarget = false;
    return ring.gameObject();
}

/// A prompt's card under the crosshair, `y` below the screen's centre; it fits the
/// text added with promptText (and the glyphs added before it).
PromptBacking& promptCard(Transform& parent, const char* name, float y) {
    RectTransform& root = createRect(parent, name, {10, 10});
    root.place({0.5f, 0.5f}, {0, y}, {10, 10});
    root.pivot = {0.5f, 1};
    Image& card = createImage(root.transform(), "Backing", {10, 10}, kPromptCard);
    card.cornerRadius = style::kControlRadius;
    card.borderWidth = style::kBorder;
    card.borderColor = palette::kPanelBorder;
    card.shadow.enabled = true;
    card.shadow.blur = 18;
    card.shadow.offset = {0, -4};
    card.raycastTarget = false;
    card.gameObject().setActive(false);
    // A panel over play leaves no prompt for what was aimed at before it opened.
    root.gameObject().addComponent<HiddenWhileSuspended>();
    auto& fit = root.gameObject().addComponent<PromptBacking>();
    fit.backing = card;
    return fit;
}

Text& promptText(PromptBacking& card, const char* name, float fontSize, Color color) {
    Text& t = ui::label(card.transform(), name, "", fontSize, TextAnchor::MiddleLeft, {0.5f, 1},
                        {0, 0}, {10, 10});
    t.color = color;
    card.text = t;
    return t;
}

} // namespace

void buildCentre(HudBuild& b) {
    // A small dot in a soft dark ring: visible on a white wall and against the sky.
    RectTransform& cross = createRect(b.gameUI, "Crosshair", {24, 24});
    cross.place({0.5f, 0.5f}, {0, 0}, {24, 24});
    Image& ring = createImage(cross.transform(), "Ring", {18, 18}, Color{0, 0, 0, 0.4f});
    ring.cornerRadius = 9;
    ring.raycastTarget = false;
    Image& dot = createImage(cross.transform(), "Dot", {9, 9}, palette::kText);
    dot.cornerRadius = 4.5f;
    dot.raycastTarget = false;
    // The game manager shows it when play starts.
    cross.gameObject().setActive(false);
    b.canvas.Crosshair = cross.gameObject();

    PromptBacking& info = promptCard(b.gameUI, "Prompt", -64);
    Text* key = nullptr;
    engine::GameObject& keyCap = keyGlyph(info.transform(), &key);
    engine::GameObject& touch = touchGlyph(info.transform());
    for (engine::GameObject* g : {&keyCap, &touch}) {
        g->setActive(false); // the HUD shows the one its scheme uses
        info.glyphs.emplace_back(g);
    }
    b.canvas.Text_Info = promptText(info, "Text_Info", 34, palette::kText);
    b.canvas.Image_PromptKey = keyCap;
    b.canvas.Text_PromptKey = *key;
    b.canvas.Image_PromptTouch = touch;

    PromptBacking& grabCard = promptCard(b.gameUI, "GrabHint", -250);
    Text& grab = promptText(grabCard, "Text_GrabHint", 30, palette::kAccent);
    grab.bold = true;
    grab.wrap = false;
    grab.gameObject().setActive(false);
    b.canvas.Text_GrabHint = grab;
}

} // namespace Vellmora::content::hud

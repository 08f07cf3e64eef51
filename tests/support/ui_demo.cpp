/*
 * Builds a static sample screen from the UI factory's widgets and, separately, turns raw pixels
 * into an image file. Each widget is first created under its parent and then placed by anchor,
 * offset and size; small helpers repeat this for texts, chips and shop rows. The texts, amounts
 * and positions are literals and no handlers are attached, so the result depends on the scene, the
 * factory and the current palette. The image writer shares no state with the builder and works on
 * whatever pixel buffer it is given.
 */
#include "ui_demo.h"

#include <cstdio>
#include <string>

#include "engine/ui/effects.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace testing_support {

namespace {

// The anchor is a fraction of the parent, {0, 1} being its top left corner, and `pos` is the
// offset from there with y growing upwards: {32, -24} means 32 to the right and 24 down. `a`
// aligns the text inside `box`. The reference is returned so that a caller can set the colour or
// shadow straight on the result.
Text& label(Transform& parent, const char* name, std::string s, float size, TextAnchor a,
            Vec2 anchor, Vec2 pos, Vec2 box, bool bold = false) {
    Text& t = createText(parent, name, std::move(s), size, a);
    t.getComponent<RectTransform>()->place(anchor, pos, box);
    t.bold = bold;
    return t;
}

/// A rounded chip with a coloured dot and a value (money, experience).
void chip(Transform& parent, const char* name, Vec2 pos, Color dot, std::string value) {
    Image& bg = createPanel(parent, name, {300, 72});
    // The radius is half the height of 72, which rounds the ends fully. Inside, the dot covers 16
    // to 56 and the value starts at 70 and ends at 290, within the width of 300; a longer value
    // needs both widths raised.
    bg.getComponent<RectTransform>()->place({0, 1}, pos, {300, 72});
    bg.cornerRadius = 36;
    bg.raycastTarget = false;
    Image& d = createImage(bg.transform(), "Dot", {40, 40}, dot);
    d.getComponent<RectTransform>()->place({0, 0.5f}, {16, 0}, {40, 40});
    d.cornerRadius = 20;
    label(bg.transform(), "Value", std::move(value), style::kFontTitle * 0.85f,
          TextAnchor::MiddleLeft, {0, 0.5f}, {70, 0}, {220, 60}, true);
}

// One shop row: picture, name and stock on the left, price on the right, and a badge only when
// `badge` is not null. `i` makes the row's object name unique ("Entry0", "Entry1") and also
// decides which row is highlighted.
void entry(Transform& list, int i, const char* name, const char* price, const char* badge,
           Color pic) {
    Button& row = createButton(list, uiName("Entry", i), "", ButtonKind::Secondary, {0, 112});
    Image& p = createImage(row.transform(), "Picture", {84, 84}, pic);
    p.getComponent<RectTransform>()->place({0, 0.5f}, {14, 0}, {84, 84});
    p.cornerRadius = style::kSmallRadius * 1.5f;
    // Keeps the picture from taking pointer hits that are meant for the row's button.
    p.raycastTarget = false;
    // The text column starts at 116, which is the picture's offset of 14 plus its width of 84 and
    // a gap of 18. Name and stock share that column, one above the row's middle line and one below
    // it.
    label(row.transform(), "Name", name, style::kFontBody, TextAnchor::MiddleLeft, {0, 0.5f},
          {116, 14}, {330, 40}, true);
    label(row.transform(), "Stock", "In stock: 24", style::kFontSmall, TextAnchor::MiddleLeft,
          {0, 0.5f}, {116, -22}, {330, 34})
        .color = palette().textMuted;
    label(row.transform(), "Price", price, style::kFontTitle * 0.8f, TextAnchor::MiddleRight,
          {1, 0.5f}, {-24, 0}, {200, 50}, true)
        .color = palette().accent;
    if (badge) {
        Image& b = createImage(row.transform(), "Badge", {96, 36}, palette().secondary);
        // The price box reaches from 24 to 224 in from the right edge, so 236 leaves a gap of 12
        // between it and the badge. Widening the price means moving the badge too.
        b.getComponent<RectTransform>()->place({1, 1}, {-236, -10}, {96, 36});
        b.cornerRadius = 18;
        b.raycastTarget = false;
        Text& bt = label(b.transform(), "Text", badge, style::kFontSmall * 0.8f,
                         TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {96, 36}, true);
        bt.color = palette().textOnAccent;
    }
    if (i == 1) {
        // The chosen entry wears the selection highlight.
        Outline& o = row.gameObject().addComponent<Outline>();
        o.effectColor = palette().accent;
        o.effectDistance = {4, -4};
    }
}

} // namespace

// Top-level pieces are anchored to different corners or to the middle of the canvas, so each group
// keeps its distance to its own edge when the canvas size changes, while the sizes stay fixed.
Canvas& buildUiDemo(Scene& scene) {
    Canvas& canvas = createCanvas(scene, "Demo");
    Transform& root = canvas.transform();

    // HUD.
    chip(root, "Money", {32, -28}, palette().accent, "$ 1,250");
    // The first chip ends at 32 + 300 = 332, and a gap of 16 gives 348.
    chip(root, "Experience", {348, -28}, palette().secondary, "Lv 7");
    Image& xp = createBar(root, "XpBar", {616, 22}, palette().secondary);
    xp.fillAmount = 0.62f;
    // The returned image is the part that fills, so its parent, the whole bar, is what gets
    // placed. The width of 616 spans both chips and their gap (300 + 16 + 300), and 116 down is 16
    // below the chips, which end at 28 + 72 = 100.
    xp.transform().parent()->gameObject().getComponent<RectTransform>()->place({0, 1}, {32, -116},
                                                                               {616, 22});
    Image& cross = createImage(root, "Crosshair", {10, 10}, palette().text);
    cross.cornerRadius = 5;
    cross.raycastTarget = false;
    Text& prompt = label(root, "Prompt", "[E] Open the shelf", style::kFontBody,
                         TextAnchor::UpperCenter, {0.5f, 0.5f}, {0, -60}, {700, 50});
    prompt.shadow = true;
    Image& banner = createPanel(root, "Banner", {600, 84});
    banner.getComponent<RectTransform>()->place({0.5f, 1}, {0, -30}, {600, 84});
    banner.color = palette().success.withAlpha(0.95f);
    banner.borderWidth = 0;
    label(banner.transform(), "Text", "Your shop is now open!", style::kFontBody,
          TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {580, 70}, true)
        .color = palette().textOnAccent;
    Text& notice = label(root, "MoneyNotice", "+ $45", style::kFontHuge, TextAnchor::MiddleCenter,
                         {0.5f, 0.5f}, {0, 150}, {300, 80}, true);
    notice.color = palette().accent;
    notice.shadow = true;

    // Shop panel with tabs and a list.
    Image& shop = createPanel(root, "Shop", {760, 600});
    shop.getComponent<RectTransform>()->place({0, 1}, {40, -150}, {760, 600});
    label(shop.transform(), "Title", "Seller", style::kFontTitle, TextAnchor::MiddleLeft, {0, 1},
          {32, -24}, {400, 60}, true);
    Button& close =
        createButton(shop.transform(), "Close", "\xE2\x9C\x95", ButtonKind::Ghost, {80, 80});
    close.getComponent<RectTransform>()->place({1, 1}, {-16, -12}, {80, 80});
    const char* tabs[] = {"Food", "Drinks", "Tools"};
    // Tabs are 180 wide with a gap of 16, hence the step of 196: they start at 32, 228 and 424.
    // The first is drawn as the selected one.
    for (int i = 0; i < 3; ++i) {
        Button& t = createButton(shop.transform(), tabs[i], tabs[i],
                                 i == 0 ? ButtonKind::Primary : ButtonKind::Ghost, {180, 72});
        t.getComponent<RectTransform>()->place({0, 1}, {32 + 196.0f * static_cast<float>(i), -104},
                                               {180, 72});
    }
    ScrollRect& list = createScrollView(shop.transform(), "List", {0, 0});
    // Stretching takes the size from the panel's edges, which is why the view is created with none
    // of its own. The 196 clears the tabs, whose lower edge is 104 + 72 = 176 below the panel's
    // top.
    list.getComponent<RectTransform>()->stretch(24, 24, 24, 196);
    Transform& content = list.content->transform();
    entry(content, 0, "Apples", "$ 2.40", "NEW", Color::rgb8(214, 84, 72));
    entry(content, 1, "Bread", "$ 3.10", nullptr, Color::rgb8(206, 160, 96));
    entry(content, 2, "Cheese", "$ 6.75", "SALE", Color::rgb8(236, 200, 90));
    entry(content, 3, "Milk", "$ 1.95", nullptr, Color::rgb8(226, 230, 236));
    entry(content, 4, "Tomatoes", "$ 2.20", nullptr, Color::rgb8(224, 70, 60));
    entry(content, 5, "Coffee", "$ 8.50", nullptr, Color::rgb8(120, 80, 56));

    // Settings panel.
    Image& settings = createPanel(root, "Settings", {760, 600});
    settings.getComponent<RectTransform>()->place({1, 1}, {-40, -150}, {760, 600});
    Transform& s = settings.transform();
    label(s, "Title", "Settings", style::kFontTitle, TextAnchor::MiddleLeft, {0, 1}, {32, -24},
          {400, 60}, true);
    // Settings rows are 80 high and 90 apart (110, 200, 290). A label on the left and its control
    // on the right must use the same y to stay in line.
    label(s, "VolumeLabel", "Volume", style::kFontBody, TextAnchor::MiddleLeft, {0, 1}, {32, -110},
          {220, 80});
    Slider& vol = createSlider(s, "Volume", 0, 1, 0.7f);
    vol.getComponent<RectTransform>()->place({1, 1}, {-32, -110}, {440, 80});
    label(s, "QualityLabel", "Quality", style::kFontBody, TextAnchor::MiddleLeft, {0, 1},
          {32, -200}, {220, 80});
    Dropdown& q = createDropdown(s, "Quality", {"Low", "Medium", "High"});
    // Index 1 is "Medium"; it is set without raising a change event.
    q.setValueWithoutNotify(1);
    q.getComponent<RectTransform>()->place({1, 1}, {-32, -200}, {440, 80});
    label(s, "SoundLabel", "Sound", style::kFontBody, TextAnchor::MiddleLeft, {0, 1}, {32, -290},
          {220, 80});
    Toggle& snd = createToggle(s, "Sound", true);
    snd.getComponent<RectTransform>()->place({1, 1}, {-32, -290}, {140, 80});
    InputField& name = createInputField(s, "ShopName", "Name your shop");
    name.getComponent<RectTransform>()->place({0, 0}, {32, 32}, {420, 80});
    name.setTextWithoutNotify("Corner Market");
    const Color swatches[] = {palette().accent, palette().secondary, palette().danger,
                              palette().success};
    for (int i = 0; i < 4; ++i) {
        Button& c = createButton(s, uiName("Colour", i), "", ButtonKind::Primary, {64, 64});
        c.getComponent<RectTransform>()->place({1, 0}, {-32 - 76.0f * static_cast<float>(i), 40},
                                               {64, 64});
        Image* img = c.getComponent<Image>();
        img->color = swatches[i];
        img->cornerRadius = 32;
    }
    Button& hire = createButton(s, "Hire", "Hire", ButtonKind::Primary, {200, 80});
    // 136 is the name field's offset of 32 plus its height of 80 and a gap of 24, so the two
    // buttons sit just above that field.
    hire.getComponent<RectTransform>()->place({0, 0}, {32, 136}, {200, 80});
    Button& dismiss = createButton(s, "Dismiss", "Dismiss", ButtonKind::Danger, {200, 80});
    dismiss.getComponent<RectTransform>()->place({0, 0}, {248, 136}, {200, 80});

    // Touch controls.
    Image& stick = createImage(root, "Joystick", {220, 220}, Color{1, 1, 1, 0.12f});
    stick.getComponent<RectTransform>()->place({0, 0}, {40, 40}, {220, 220});
    stick.cornerRadius = 110;
    stick.borderWidth = 3;
    stick.borderColor = Color{1, 1, 1, 0.3f};
    Image& knob = createImage(stick.transform(), "Knob", {104, 104}, Color{1, 1, 1, 0.55f});
    knob.cornerRadius = 52;
    Button& grab = createButton(root, "Grab", "Grab", ButtonKind::Secondary, {150, 150});
    grab.getComponent<RectTransform>()->place({1, 0}, {-60, 60}, {150, 150});
    grab.getComponent<Image>()->cornerRadius = 75;
    Image& cooldown = createImage(grab.transform(), "Cooldown", {150, 150}, Color{0, 0, 0, 0.35f});
    cooldown.type = Image::Type::Filled;
    cooldown.fillMethod = Image::FillMethod::Radial360;
    // The radial fill covers 0.3 of a full turn, 108 degrees, as if the cooldown were partly run.
    cooldown.fillAmount = 0.3f;
    cooldown.cornerRadius = 75;
    // The overlay covers the whole button, so it must let pointer hits through to it.
    cooldown.raycastTarget = false;
    return canvas;
}

// `width` and `height` go only into the header, so `rgba` has to hold width * height * 4 bytes for
// the picture to match it. Returns false when the file cannot be opened.
bool writePpm(const char* path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Binary mode matters: in text mode some platforms expand each byte of value 10 to two bytes,
    // which would shift the pixels after it.
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    // Takes the first three of every four bytes. With 8 bytes it writes 0 to 2 and 4 to 6; an
    // incomplete pixel at the end is left out, and an empty buffer gives a header alone. Writing
    // the test as `i + 3 < size` avoids the unsigned wrap that `size - 3` would have on an empty
    // buffer.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        std::fwrite(&rgba[i], 1, 3, f);
    std::fclose(f);
    return true;
}

} // namespace testing_support

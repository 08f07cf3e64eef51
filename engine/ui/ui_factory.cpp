/*
 * Builds styled widgets in code. Apart from createCanvas, which makes a parentless object, each
 * builder goes through makeObject, directly or by way of another builder, so a RectTransform is on
 * the object before its widget component is added. The builder then sets the look from palette()
 * and the style constants and returns a reference to the component, while the object itself stays
 * with the scene. Buttons, scroll views and bars also build a child object and tie its rectangle
 * to the parent's. Nothing is remembered between calls, and colours are copied from palette() at
 * the moment of building.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/transform.h"
#include "engine/ui/effects.h"

namespace engine::ui {

namespace {
// The new object joins the scene of `parent`, so `parent` must already belong to one: the scene
// pointer is used without a check.
GameObject& makeObject(Transform& parent, std::string name, Vec2 size) {
    GameObject& g = parent.gameObject().scene()->createObject(std::move(name), &parent);
    RectTransform& rt = g.addComponent<RectTransform>();
    rt.sizeDelta = size;
    return g;
}
} // namespace

Canvas& createCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject& g = scene.createObject(std::move(name));
    Canvas& c = g.addComponent<Canvas>();
    // Setting the order after the component is added is early enough, because UiTree::rebuild
    // sorts the canvases afresh on each pass.
    c.sortOrder = sortOrder;
    return c;
}

RectTransform& createRect(Transform& parent, std::string name, Vec2 size) {
    return *makeObject(parent, std::move(name), size).getComponent<RectTransform>();
}

Image& createPanel(Transform& parent, std::string name, Vec2 size) {
    Image& img = makeObject(parent, std::move(name), size).addComponent<Image>();
    img.color = palette().panel;
    img.cornerRadius = style::kPanelRadius;
    img.shadow.enabled = true;
    img.borderWidth = style::kBorder;
    return img;
}

Image& createImage(Transform& parent, std::string name, Vec2 size, Color color) {
    Image& img = makeObject(parent, std::move(name), size).addComponent<Image>();
    img.color = color;
    return img;
}

Text& createText(Transform& parent, std::string name, std::string text, float fontSize,
                 TextAnchor alignment) {
    // The box is one line high with some air: font size 20 gives 400 by 28 units. Longer or
    // multi-line text needs a resize by the caller.
    Text& t = makeObject(parent, std::move(name), {400, fontSize * 1.4f})
                  .addComponent<Text>(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& createButton(Transform& parent, std::string name, std::string label, ButtonKind kind,
                     Vec2 size) {
    GameObject& g = makeObject(parent, std::move(name), size);
    Image& img = g.addComponent<Image>();
    img.cornerRadius = style::kControlRadius;
    // Secondary and Ghost keep this colour; Primary and Danger replace it with one chosen for
    // their fill.
    Color textColor = palette().text;
    switch (kind) {
    case ButtonKind::Primary:
        img.color = palette().accent;
        img.shadow.enabled = true;
        img.shadow.blur = 16;
        img.shadow.offset = {0, -4};
        textColor = palette().textOnAccent;
        break;
    case ButtonKind::Secondary:
        img.color = palette().surfaceRaised;
        img.borderWidth = style::kBorder;
        break;
    case ButtonKind::Danger:
        img.color = palette().danger;
        textColor = Color::rgb8(255, 246, 242);
        break;
    case ButtonKind::Ghost:
        img.color = Color{1, 1, 1, 0.06f};
        break;
    }
    // A button with no targetGraphic tints the graphics on its own object, here the Image. The
    // label sits on a child object, so such a tint leaves it alone.
    Button& b = g.addComponent<Button>();
    // An empty label creates no child at all, so code that looks for "Label" must expect it to be
    // absent on icon buttons.
    if (!label.empty()) {
        Text& t = createText(g.transform(), "Label", std::move(label), style::kFontBody,
                             TextAnchor::MiddleCenter);
        // Replaces the fixed 400-unit box from createText with one tied to the button's rectangle,
        // so the label follows when the button is resized later.
        t.getComponent<RectTransform>()->stretch(12, 0, 12, 0);
        t.bold = true;
        t.wrap = false;
        t.overflow = TextOverflow::Ellipsis;
        t.color = textColor;
    }
    return b;
}

Toggle& createToggle(Transform& parent, std::string name, bool on) {
    Toggle& t =
        makeObject(parent, std::move(name), {140, style::kControlHeight}).addComponent<Toggle>();
    // The starting state is not a change made by the user, so it is set without notifying.
    t.setIsOnWithoutNotify(on);
    return t;
}

Slider& createSlider(Transform& parent, std::string name, float min, float max, float value) {
    Slider& s =
        makeObject(parent, std::move(name), {480, style::kControlHeight}).addComponent<Slider>();
    // The limits go in before the value, so that the value is never set against the slider's
    // default range.
    s.minValue = min;
    s.maxValue = max;
    s.setValueWithoutNotify(value);
    return s;
}

Dropdown& createDropdown(Transform& parent, std::string name, std::vector<std::string> options) {
    Dropdown& d =
        makeObject(parent, std::move(name), {420, style::kControlHeight}).addComponent<Dropdown>();
    d.addOptions(options);
    return d;
}

InputField& createInputField(Transform& parent, std::string name, std::string placeholder,
                             InputField::ContentType type) {
    InputField& f = makeObject(parent, std::move(name), {520, style::kControlHeight})
                        .addComponent<InputField>();
    f.placeholder = std::move(placeholder);
    f.contentType = type;
    return f;
}

ScrollRect& createScrollView(Transform& parent, std::string name, Vec2 size) {
    GameObject& view = makeObject(parent, std::move(name), size);
    // Transparent but hit, so that a drag between entries still scrolls.
    view.addComponent<Image>().color = Color::clear();
    // The mask narrows the clip for the children only; the Image on this same object is still
    // clipped by whatever encloses the view.
    view.addComponent<RectMask>();
    ScrollRect& s = view.addComponent<ScrollRect>();
    GameObject& content = makeObject(view.transform(), "Content", {0, 0});
    RectTransform& crt = *content.getComponent<RectTransform>();
    // Both anchors lie on the viewport's top edge and the pivot is at the top, so Content hangs
    // from that edge and grows downwards. With sizeDelta.x at 0 it is as wide as the viewport: 600
    // units wide in a 600-unit view.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.anchoredPosition = {0, 0};
    crt.sizeDelta = {0, 0};
    LinearLayout& l = content.addComponent<LinearLayout>();
    // Content starts with no height; the layout's fit, run before rectangles are computed, gives
    // it the height of its entries.
    l.fitContent = true;
    l.padding = {8, 8, 8, 8};
    s.content = crt;
    return s;
}

Image& createBar(Transform& parent, std::string name, Vec2 size, Color fill) {
    Image& track = createImage(parent, std::move(name), size, palette().track);
    // Half the height makes round ends. For a bar 20 high the track's radius is 10, and the fill,
    // inset by 3, is 14 high with radius 7, so the two curves run parallel. Both radii are
    // computed once and do not follow a later resize.
    track.cornerRadius = size.y * 0.5f;
    // Neither part takes hits, so a bar laid over a button does not swallow its presses.
    track.raycastTarget = false;
    Image& f = createImage(track.transform(), "Fill", size, fill);
    f.getComponent<RectTransform>()->stretch(3, 3, 3, 3);
    f.cornerRadius = size.y * 0.5f - 3;
    f.type = Image::Type::Filled;
    f.fillMethod = Image::FillMethod::Horizontal;
    f.raycastTarget = false;
    // The fill is returned because it is the part that shows progress; the track is its parent
    // object.
    return f;
}

RawImage& createRawImage(Transform& parent, std::string name, Vec2 size, TexturePtr texture) {
    RawImage& r = makeObject(parent, std::move(name), size).addComponent<RawImage>();
    r.texture = std::move(texture);
    return r;
}

} // namespace engine::ui

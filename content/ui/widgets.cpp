/*
 * Wraps the toolkit's create functions so that one call creates, positions and styles a widget.
 * Fixed-size labels and icons go through the shared placing step, while backdrops and dividers set
 * their RectTransform directly because they follow the parent's size. Each builder returns the new
 * widget, so a caller can still change what was set here.
 */
#include "content/ui/widgets.h"

#include "content/ui/palette.h"

namespace Vellmora::content::ui {

using namespace engine::ui;

void place(engine::Component& widget, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    // A widget without a RectTransform is silently left as it is.
    if (auto* rt = widget.getComponent<RectTransform>()) rt->place(anchor, pos, size);
}

Text& label(engine::Transform& parent, std::string name, std::string text, float size,
            TextAnchor align, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 box, bool bold) {
    Text& t = createText(parent, std::move(name), std::move(text), size, align);
    place(t, anchor, pos, box);
    t.bold = bold;
    return t;
}

Image& backdrop(engine::Transform& parent, std::string name, engine::Color color) {
    Image& b = createImage(parent, std::move(name), {100, 100}, color);
    b.getComponent<RectTransform>()->stretch();
    b.raycastTarget = true;
    return b;
}

Image& card(engine::Transform& parent, std::string name, std::string title, engine::Vec2 size) {
    Image& c = createPanel(parent, std::move(name), size);
    // An empty title gives a card with no title object. Otherwise the title box starts 40 from the
    // left and ends 160 short of the right edge.
    if (!title.empty())
        label(c.transform(), "Title", std::move(title), style::kFontTitle, TextAnchor::MiddleLeft,
              {0, 1}, {40, -28}, {size.x - 200, 64}, true);
    return c;
}

Image& icon(engine::Transform& parent, std::string name, engine::SpritePtr sprite,
            engine::Color tint, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    Image& i = createImage(parent, std::move(name), size, tint);
    i.sprite = std::move(sprite);
    i.preserveAspect = true;
    i.raycastTarget = false;
    place(i, anchor, pos, size);
    return i;
}

Image& divider(engine::Transform& parent, std::string name, float y, float inset) {
    Image& d = createImage(parent, std::move(name), {100, 2}, palette::kPanelBorder);
    RectTransform& rt = *d.getComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, y};
    // With the anchors at both sides of the parent, this width is added to the parent's: an inset
    // of 32 on a card 880 wide gives 880 - 64 = 816.
    rt.sizeDelta = {-2 * inset, 2};
    d.raycastTarget = false;
    return d;
}

} // namespace Vellmora::content::ui

/*
 * Shows the chosen option in a box and, while open, a scrollable list drawn and hit-tested as a
 * popup. A click on the box toggles the list, and the UI module is told when it opens and closes.
 * Press, drag and release inside the list then decide between scrolling and picking. Placement is
 * worked out afresh from the box on each use, so drawing, hit-testing and scroll limits agree.
 * Coordinates grow upwards, so the first row lies at the highest y.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

// The open flag, scroll offset and press state are left out of the list, so copying an open
// dropdown does not carry its open list over.
Dropdown::Dropdown(const Dropdown& o)
    : Graphic(o), Selectable(o), PointerClickHandler(o), Popup(o), options(o.options),
      fontSize(o.fontSize), textColor(o.textColor), listColor(o.listColor),
      selectedColor(o.selectedColor), cornerRadius(o.cornerRadius),
      maxVisibleOptions(o.maxVisibleOptions), onValueChanged(o.onValueChanged), value_(o.value_),
      caption_(o.caption_) {}

void Dropdown::setValueWithoutNotify(int index) {
    const int last = static_cast<int>(options.size()) - 1;
    // With no options last is -1; the inner max keeps the clamp range valid and the value becomes
    // 0.
    value_ = std::clamp(index, 0, std::max(0, last));
    refreshShownValue();
}

void Dropdown::setValue(int index) {
    const int before = value_;
    setValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, setValue(9) lands on 2 again and
    // notifies nobody.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    const bool wasEmpty = options.empty();
    options.insert(options.end(), more.begin(), more.end());
    // Appending does not shift the chosen index, so the caption needs a refresh only when there
    // was no text to show before.
    if (wasEmpty) refreshShownValue();
}

// Resets the value without invoking onValueChanged, and closes the list because it has no rows
// left.
void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
    hide();
}

// The caption is a copy, so editing the chosen option's text in place shows only after this call.
// An index out of range gives an empty caption.
void Dropdown::refreshShownValue() {
    caption_ =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::show() {
    if (expanded_ || options.empty() || !interactable() || !isActiveAndEnabled()) return;
    expanded_ = true;
    pressedOption_ = -1;
    if (UiModule* m = UiModule::find()) m->openPopup(*this);
    // Start with the chosen option in view.
    const ListLayout l = listLayout();
    // Puts the chosen row last in view: value 10 with 8 visible rows scrolls by 3 rows, while
    // value 5 gives a negative offset that becomes 0.
    scroll_ = std::max(0.0f, (static_cast<float>(value_) - static_cast<float>(l.visible) + 1) *
                                 l.itemHeight);
    clampScroll();
}

void Dropdown::hide() {
    if (!expanded_) return;
    // Cleared before the module is told, so a nested hide() returns at the check above.
    expanded_ = false;
    pressedOption_ = -1;
    if (UiModule* m = UiModule::find()) m->closePopup(*this);
}

void Dropdown::onPointerClick(const PointerEventData&) {
    if (expanded_)
        hide();
    else
        show();
}

void Dropdown::onDisable() {
    resetSelectionState();
    hide();
}

Dropdown::ListLayout Dropdown::listLayout() const {
    ListLayout l;
    const RectTransform* rt = rectTransform();
    if (!rt || options.empty()) return l;
    const Rect box = rt->screenRect();
    const float s = rt->scaleFactor();
    l.itemHeight = box.height;
    l.padding = 8.0f * s;
    const float gap = 6.0f * s;
    const float below = box.y - gap;
    const UiModule* m = UiModule::find();
    // Without a UI module the screen is assumed to end eight box heights above the box.
    const float screenH = m ? m->screenSize().y : box.yMax() + box.height * 8;
    const float above = screenH - box.yMax() - gap;
    const int wanted =
        std::min<int>(static_cast<int>(options.size()), std::max(1, maxVisibleOptions));
    const float need = static_cast<float>(wanted) * l.itemHeight + 2 * l.padding;
    // Open downwards unless the list fits better above (a box near the bottom).
    const bool down = need <= below || below >= above;
    // Room for one row is granted even when neither side has it, so the list may then run past the
    // screen edge.
    const float room = std::max(l.itemHeight + 2 * l.padding, down ? below : above);
    // Only whole rows count: room 400, padding 8 and row height 60 give 384 / 60 = 6.4, so 6 rows
    // and a list 376 high.
    l.visible = std::clamp(static_cast<int>((room - 2 * l.padding) / l.itemHeight), 1, wanted);
    const float h = static_cast<float>(l.visible) * l.itemHeight + 2 * l.padding;
    l.list = {box.x, down ? box.y - gap - h : box.yMax() + gap, box.width, h};
    return l;
}

Rect Dropdown::listRect() const {
    return expanded_ ? listLayout().list : Rect{};
}

void Dropdown::clampScroll() {
    const ListLayout l = listLayout();
    // 20 options with 8 visible at height 60 scroll by at most 720; a list that fits does not
    // scroll.
    const float maxScroll = std::max(
        0.0f, (static_cast<float>(options.size()) - static_cast<float>(l.visible)) * l.itemHeight);
    scroll_ = std::clamp(scroll_, 0.0f, maxScroll);
}

int Dropdown::optionAt(Vec2 p) const {
    if (!expanded_) return -1;
    const ListLayout l = listLayout();
    const Rect inner = l.list.expanded(-l.padding);
    if (!inner.contains(p) || l.itemHeight <= 0) return -1;
    // Measured down from the inner top edge: a point 110 below it with scroll 120 and row height
    // 60 gives 230 / 60, so row 3.
    const int i = static_cast<int>((inner.yMax() - p.y + scroll_) / l.itemHeight);
    return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

// Includes the padding around the rows, where optionAt() returns -1.
bool Dropdown::popupContains(Vec2 p) const {
    return expanded_ && listRect().contains(p);
}

void Dropdown::popupPress(const PointerEventData& e) {
    pressedOption_ = optionAt(e.position);
    dragged_ = 0;
}

void Dropdown::popupDrag(const PointerEventData& e) {
    // Adds up the path length, not the net distance, so dragging away and back still counts as a
    // drag.
    dragged_ += e.delta.length();
    scroll_ += e.delta.y;
    clampScroll();
}

void Dropdown::popupRelease(const PointerEventData& e) {
    const int at = optionAt(e.position);
    // A drag that scrolled the list is not a pick.
    const bool tap = dragged_ < 16.0f * e.scaleFactor;
    // The release must land on the row that was pressed. The list closes before the value changes,
    // so listeners of onValueChanged find it closed.
    if (tap && at >= 0 && at == pressedOption_) {
        hide();
        setValue(at);
    }
    pressedOption_ = -1;
}

void Dropdown::popupScroll(float notches) {
    // A positive notch moves one row towards the start of the list.
    scroll_ -= notches * listLayout().itemHeight;
    clampScroll();
}

namespace {
void chevron(UiPainter& p, Vec2 c, float size, bool up, Color col, float thickness) {
    // The sign flips the middle point: below the ends when pointing down, above them when pointing
    // up.
    const float d = up ? -1.0f : 1.0f;
    const Vec2 pts[3] = {{c.x - size, c.y + d * size * 0.5f},
                         {c.x, c.y - d * size * 0.5f},
                         {c.x + size, c.y + d * size * 0.5f}};
    p.polyline(pts, 3, col, thickness, false);
}
} // namespace

void Dropdown::draw(UiPainter& p, const DrawArgs& a) const {
    const Color tint = stateTint();
    const Rect& r = a.rect;
    const float radius = cornerRadius * a.scale;
    p.fillRect(r, tinted(color, tint), radius);
    const float border = std::max(1.0f, 2.0f * a.scale);
    p.strokeRect(r.expanded(-border * 0.5f), expanded_ ? selectedColor : palette().panelBorder,
                 std::max(0.0f, radius - border * 0.5f), border);
    const float px = fontSize * a.scale;
    const float pad = 20.0f * a.scale;
    const float arrow = 10.0f * a.scale;
    // Leaves a pad on the left, one between text and arrow, and one right of the arrow, whose full
    // width is 2 * arrow. A box 300 wide at scale 1 keeps 220 for text.
    const Rect textArea{r.x + pad, r.y, std::max(0.0f, r.width - 3 * pad - 2 * arrow), r.height};
    p.pushClip(textArea);
    p.text({std::round(textArea.x), std::round(r.center().y + px * 0.5f)}, caption_, px, false,
           tinted(textColor, tint));
    p.popClip();
    chevron(p, {r.xMax() - pad - arrow, r.center().y}, arrow, expanded_,
            tinted(palette().textMuted, tint), std::max(2.0f, 3.0f * a.scale));
}

void Dropdown::drawPopup(UiPainter& p) const {
    if (!expanded_) return;
    const ListLayout l = listLayout();
    const RectTransform* rt = rectTransform();
    const float s = rt ? rt->scaleFactor() : 1.0f;
    const float radius = cornerRadius * s;
    p.shadow(l.list.translated({0, -6 * s}), radius, 24 * s, palette().shadow);
    p.fillRect(l.list, listColor, radius);
    p.strokeRect(l.list.expanded(-0.5f), palette().panelBorder, radius, std::max(1.0f, s));
    const Rect inner = l.list.expanded(-l.padding);
    const float px = fontSize * s;
    const float pad = 20.0f * s;
    p.pushClip(inner);
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // Scrolling raises the rows, the inverse of the mapping in optionAt(); both must change
        // together.
        const float top = inner.yMax() - static_cast<float>(i) * l.itemHeight + scroll_;
        // Skips rows wholly outside the view; the clip trims those partly inside.
        if (top - l.itemHeight > inner.yMax() || top < inner.y) continue;
        const Rect item{inner.x, top - l.itemHeight, inner.width, l.itemHeight};
        const bool chosen = i == value_;
        if (chosen)
            p.fillRect(item.expanded(-2 * s), selectedColor.withAlpha(0.18f), radius * 0.7f);
        if (i == pressedOption_)
            p.fillRect(item.expanded(-2 * s), Color{1, 1, 1, 0.08f}, radius * 0.7f);
        p.text({std::round(item.x + pad), std::round(item.center().y + px * 0.5f)}, options[i], px,
               chosen, chosen ? selectedColor : textColor);
    }
    p.popClip();
}

} // namespace engine::ui

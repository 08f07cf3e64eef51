/*
 * Measures a label and draws it line by line, with layoutText doing the line breaking for both.
 * Drawing and outlining share drawLines and differ only in colour, offset and shadow, so the
 * outline copies break and align exactly like the text above them.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_layout.h"

namespace engine::ui {

Vec2 Text::preferredSize(float maxWidth) const {
    // Measured at a large pixel size and scaled back, so that the answer does not
    // depend on the screen.
    constexpr float kMeasure = 60.0f;
    // At font size 30, k is 2: a limit of 200 units is laid out as 400, and a measured width of
    // 300 comes back as 150.
    const float k = kMeasure / std::max(1.0f, fontSize);
    const TextLayout l =
        layoutText(text, kMeasure, bold, maxWidth > 0 ? maxWidth * k : 0, lineSpacing);
    return {l.width / k, l.height() / k};
}

void Text::drawLines(UiPainter& p, const DrawArgs& a, Color c, Vec2 offset, bool withShadow) const {
    const float px = fontSize * a.scale;
    if (!(px > 0.5f) || text.empty()) return;
    const Rect& r = a.rect;
    const TextLayout l = layoutText(text, px, bold, wrap ? r.width : 0.0f, lineSpacing);
    // The enum runs row by row with three columns each: LowerCenter is 7, so column 1 and row 2.
    const int a9 = static_cast<int>(alignment);
    const int col = a9 % 3, row = a9 / 3;
    // y grows upwards, so this is the top edge of the first line and later lines subtract from it.
    float top = r.yMax();
    if (row == 1) top = r.center().y + l.height() * 0.5f;
    if (row == 2) top = r.y + l.height();
    const bool clip = overflow != TextOverflow::Overflow;
    if (clip) p.pushClip(r);
    const float shadowOff = std::max(1.0f, px * 0.06f);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const float y = top - l.lineHeight * static_cast<float>(i);
        if (clip && (y - l.lineHeight > r.yMax() || y < r.y)) continue;
        // Owns the shortened characters that `s` may point to, so it has to live until the text
        // calls below are done.
        std::string cut;
        std::string_view s = l.lines[i].text;
        float w = l.lines[i].width;
        if (overflow == TextOverflow::Ellipsis && w > r.width) {
            cut = ellipsize(s, px, bold, r.width);
            s = cut;
            // This is the full rectangle width, so a shortened line starts at the left edge
            // whatever the alignment.
            w = std::min(w, r.width);
        }
        float x = r.x;
        if (col == 1) x = r.center().x - w * 0.5f;
        if (col == 2) x = r.xMax() - w;
        // Whole pixels keep glyph edges sharp.
        const Vec2 at{std::round(x + offset.x), std::round(y + offset.y)};
        if (withShadow)
            p.text(at + Vec2{shadowOff, -shadowOff}, s, px, bold,
                   shadowColor.withAlpha(shadowColor.a * c.a));
        p.text(at, s, px, bold, c);
    }
    if (clip) p.popClip();
}

void Text::draw(UiPainter& p, const DrawArgs& a) const {
    const Color c = tinted(color, a.tint);
    if (c.a <= 0.0f) return;
    drawLines(p, a, c, {}, shadow);
}

void Text::drawOutline(UiPainter& p, const DrawArgs& a, Color c, Vec2 d) const {
    // Four offset copies beneath the text read as an outline at small sizes.
    const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
    for (Vec2 o : offsets)
        drawLines(p, a, c, o, false);
}

} // namespace engine::ui

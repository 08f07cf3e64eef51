/*
 * Turns a UTF-8 string into positioned glyph quads. The getters first run layout(), which returns
 * at once while text and settings match the cached copy; otherwise it measures the lines, then
 * places glyphs using those widths. These const getters write to the cache, so calls from several
 * threads need a lock outside.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_atlas.h"
#include "engine/render/render_registry.h"

namespace engine {

void TextMesh::setText(std::string text) { text_ = std::move(text); }

const std::vector<TextMesh::GlyphQuad>& TextMesh::glyphs() const {
    layout();
    return cache_.glyphs;
}

Vec2 TextMesh::size() const {
    layout();
    return cache_.extent;
}

int TextMesh::lineCount() const {
    layout();
    return cache_.lines;
}

void TextMesh::layout() const {
    // NaN never equals itself, so storing it would defeat the cache test below and lay the text
    // out on each call.
    const float sz = std::isfinite(characterSize) && characterSize > 0 ? characterSize : 0.0f;
    const float spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    // The settings are public fields that change without notice, so they are compared by value.
    if (cache_.valid && cache_.text == text_ && cache_.size == sz && cache_.spacing == spacing &&
        cache_.alignment == alignment && cache_.anchor == anchor)
        return;
    cache_.text = text_;
    cache_.size = sz;
    cache_.spacing = spacing;
    cache_.alignment = alignment;
    cache_.anchor = anchor;
    cache_.valid = true;
    cache_.glyphs.clear();

    FontAtlas& font = FontAtlas::shared();
    const std::vector<char32_t> cps = decodeUtf8(text_);
    // Lines as ranges of code points, with their widths in line heights.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t start = 0;
    // Goes one step past the end to close the last line: "ab\nc" gives the ranges 0-2 and 3-4.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != U'\n') continue;
        float w = 0;
        const FontAtlas::Glyph* prev = nullptr;
        for (std::size_t k = start; k < i; ++k) {
            const FontAtlas::Glyph& g = font.glyph(cps[k]);
            if (prev) w += font.kerning(*prev, g);
            w += g.advance;
            // Points at the atlas's own glyph, so the next glyph() call must leave earlier ones in
            // place.
            prev = &g;
        }
        lines.push_back({start, i, w});
        start = i + 1;
    }
    // Empty text still produces one empty line above, hence the explicit zero here and for the
    // extent.
    cache_.lines = text_.empty() ? 0 : static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Three lines at spacing 1.5 make 1 + 1.5 * 2 = 4 line heights.
    const float blockHeight = lines.empty() ? 0.0f : 1.0f + spacing * static_cast<float>(lines.size() - 1);
    cache_.extent = text_.empty() ? Vec2{} : Vec2{widest * sz, blockHeight * sz};

    // Top of the block relative to the origin, in line heights.
    const float top = anchor == TextAnchor::Top ? 0.0f : anchor == TextAnchor::Middle ? blockHeight * 0.5f : blockHeight;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float baseline = top - font.ascent() - spacing * static_cast<float>(li);
        float pen = alignment == TextAlignment::Left ? 0.0f
                    : alignment == TextAlignment::Center ? -l.width * 0.5f
                                                         : -l.width;
        const FontAtlas::Glyph* prev = nullptr;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const FontAtlas::Glyph& g = font.glyph(cps[k]);
            // Must match the kerning in the measuring loop, or centred and right-aligned lines
            // would sit off their place.
            if (prev) pen += font.kerning(*prev, g);
            if (g.visible)
                cache_.glyphs.push_back({Vec2{pen + g.quadMin.x, baseline + g.quadMin.y} * sz,
                                         Vec2{pen + g.quadMax.x, baseline + g.quadMax.y} * sz,
                                         g.uvMin, g.uvMax});
            // Glyphs without a quad still move the pen.
            pen += g.advance;
            prev = &g;
        }
    }
}

void TextMesh::onEnable() { RenderRegistry::instance().add(*this); }
void TextMesh::onDisable() { RenderRegistry::instance().remove(*this); }

} // namespace engine

/*
 * Builds a texture atlas of signed distance field glyphs from a font file, and decodes the UTF-8
 * text to be drawn with it. The constructor loads the font, measures the wanted characters and
 * assigns each visible one a box, without drawing anything. The first call to texture() renders
 * the fields into those boxes, so both steps must agree on padding, scale and row order. Glyph
 * sizes and advances are in units of the line height. If the font cannot be loaded, lookups give a
 * blank placeholder and the texture is fully transparent.
 */
#include "engine/render/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPixelHeight = 48.0f; ///< line height of the atlas glyphs in pixels
// Pixels added on each side of a glyph, which is also how far the distance field reaches from the
// outline.
constexpr int kPadding = 6;
// The alpha value on the outline itself; inside is higher, outside lower.
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasSize = 1024;

// Printable ASCII, the upper half of Latin-1 and 15 symbols, 206 in all. The order matters if the
// atlas fills up: the later ones are left out.
std::vector<char32_t> wantedCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {0x20AC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                       0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713})
        cps.push_back(c);
    return cps;
}
} // namespace

struct FontAtlas::Impl {
    // info points into these bytes, so they must stay unchanged and live as long as it does.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1;
    struct Placed {
        // The padded box, with x and y at its top left corner and y counted down from the top of
        // the atlas.
        int glyph, x, y, w, h;
    };
    std::vector<Placed> placed;
};

FontAtlas& FontAtlas::shared() {
    static FontAtlas atlas(kFontPath);
    return atlas;
}

FontAtlas::FontAtlas(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // Used for unknown characters, and for everything if the font fails to load.
    missing_.advance = 0.3f;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log::warn("FontAtlas: cannot open ", path, ": world text will not show");
        return;
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    impl_->file.resize(static_cast<std::size_t>(std::max(0L, size)));
    const std::size_t got = std::fread(impl_->file.data(), 1, impl_->file.size(), f);
    std::fclose(f);
    if (got != impl_->file.size() ||
        !stbtt_InitFont(&impl_->info, impl_->file.data(),
                        stbtt_GetFontOffsetForIndex(impl_->file.data(), 0))) {
        log::warn("FontAtlas: ", path, " is not a font: world text will not show");
        return;
    }
    stbtt_fontinfo& info = impl_->info;
    // The scale maps ascent minus descent to 48 pixels. In a font where that is 2400 units it is
    // 0.02, so an ascent of 1900 is 38 pixels, or about 0.79 line heights.
    impl_->scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
    const float s = impl_->scale;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * s / kPixelHeight;

    // Shelf packing with the boxes the distance field will have (known from the metrics).
    int penX = 1, penY = 1, shelf = 0;
    for (char32_t cp : wantedCodepoints()) {
        const int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 means the font lacks the character. A space is kept regardless, for its advance.
        if (g == 0 && cp != 32) continue;
        Glyph out;
        out.index = g;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
        out.advance = static_cast<float>(adv) * s / kPixelHeight;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g, s, s, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            const int w = x1 - x0 + 2 * kPadding, h = y1 - y0 + 2 * kPadding;
            // One free pixel separates the boxes. A box that does not fit starts a new shelf below
            // the tallest box of the current one.
            if (penX + w + 1 > kAtlasSize) {
                penX = 1;
                penY += shelf + 1;
                shelf = 0;
            }
            if (penY + h + 1 > kAtlasSize) break;
            impl_->placed.push_back({g, penX, penY, w, h});
            // Bitmap rows go down from y0 - padding; flip into y up, line-height units.
            const float left = static_cast<float>(x0 - kPadding), top = static_cast<float>(y0 - kPadding);
            // A bitmap box from (2, -35) to (28, 0) is 38 by 47 with padding, starting at (-4,
            // -41). The quad then runs from (-4, -6) / 48 to (34, 41) / 48, with the baseline at y
            // = 0.
            out.quadMin = {left / kPixelHeight, -(top + static_cast<float>(h)) / kPixelHeight};
            out.quadMax = {(left + static_cast<float>(w)) / kPixelHeight, -top / kPixelHeight};
            // Atlas rows are stored bottom to top: bitmap row r sits at texture row size-1-r.
            const float inv = 1.0f / kAtlasSize;
            // The v axis is flipped: a 47 pixel box at penY = 1 spans v from 1 - 48/1024 to 1 -
            // 1/1024.
            out.uvMin = {static_cast<float>(penX) * inv, 1.0f - static_cast<float>(penY + h) * inv};
            out.uvMax = {static_cast<float>(penX + w) * inv, 1.0f - static_cast<float>(penY) * inv};
            out.visible = true;
            penX += w + 1;
            shelf = std::max(shelf, h);
        }
        glyphs_[cp] = out;
    }
    // Unknown characters show as a question mark, and so does U+FFFD from decodeUtf8, which is not
    // among the wanted characters.
    auto q = glyphs_.find(U'?');
    if (q != glyphs_.end()) missing_ = q->second;
    valid_ = true;
}

FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph& FontAtlas::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? missing_ : it->second;
}

float FontAtlas::kerning(const Glyph& a, const Glyph& b) const {
    // Without a font, info was not set up and must not be queried.
    if (!valid_) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a.index, b.index)) *
           impl_->scale / kPixelHeight;
}

float FontAtlas::spreadPixels() const { return static_cast<float>(kPadding); }

const TexturePtr& FontAtlas::texture() {
    if (texture_) return texture_;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 255);
    // White with zero alpha; the glyphs write just the alpha channel.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    if (valid_) {
        // 128 / 6 is about 21.3 per pixel, so alpha falls from 128 on the outline to 64 at 3
        // pixels outside and 0 at 6.
        const float distScale = static_cast<float>(kOnEdge) / kPadding;
        for (const Impl::Placed& p : impl_->placed) {
            int w = 0, h = 0, xo = 0, yo = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->scale, p.glyph, kPadding,
                                                   kOnEdge, distScale, &w, &h, &xo, &yo);
            if (!sdf) continue;
            // The smaller size wins, so a field larger than its packed box cannot spill into a
            // neighbour.
            for (int y = 0; y < std::min(h, p.h); ++y)
                for (int x = 0; x < std::min(w, p.w); ++x) {
                    // The same flip as in the uv: a box at p.y = 1 has its top row at texture row
                    // 1022, whose upper edge is v = 1 - 1/1024.
                    const int row = kAtlasSize - 1 - (p.y + y);
                    const std::size_t at =
                        (static_cast<std::size_t>(row) * kAtlasSize + static_cast<std::size_t>(p.x + x)) * 4;
                    px[at + 3] = sdf[y * w + x];
                }
            stbtt_FreeSDF(sdf, nullptr);
        }
    }
    texture_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(px));
    texture_->name = "World text atlas";
    texture_->repeat = false;
    return texture_;
}

// Turns bytes into code points, with U+FFFD for what does not decode. E2 82 AC starts with 2, then
// becomes 0x82 and finally 0x20AC.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow. A continuation byte in
        // this place gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so valid text after it survives: C3 41 gives U+FFFD and
            // then A. A cut-off E2 82 at the end gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace engine

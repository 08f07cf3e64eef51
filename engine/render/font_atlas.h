#pragma once
// The world-text font: DejaVu Sans Bold, its glyph metrics and a signed-distance atlas
// (sharp at any size). Metrics load at first use (also headless); the atlas pixels
// are made only when a renderer asks for the texture.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        /// Quad relative to the pen on the baseline, in line heights (y up).
        Vec2 quadMin, quadMax;
        Vec2 uvMin, uvMax;
        /// Pen advance in line heights.
        float advance = 0;
        bool visible = false;
        int index = 0; ///< font glyph index
    };

    /// The shared font (loaded on first call).
    static FontAtlas& shared();
    explicit FontAtlas(const std::string& path);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool valid() const { return valid_; }
    /// The glyph of a code point; characters the atlas lacks map to '?'.
    const Glyph& glyph(char32_t codepoint) const;
    /// Extra advance between two glyphs, in line heights.
    float kerning(const Glyph& a, const Glyph& b) const;
    /// Distance from the top of a line to its baseline, in line heights.
    float ascent() const { return ascent_; }
    /// RGBA atlas: white, alpha = distance to the glyph edge (0.5 on the edge). Made on
    /// the first call.
    const TexturePtr& texture();
    /// Distance-field spread in atlas pixels (what a renderer needs to antialias).
    float spreadPixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    float ascent_ = 0.8f;
    bool valid_ = false;
    TexturePtr texture_;
};

/// Splits UTF-8 into code points (bad bytes become U+FFFD).
std::vector<char32_t> decodeUtf8(std::string_view text);

} // namespace engine

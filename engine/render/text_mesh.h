#pragma once
// Text drawn in the world: signs, price tags, box counts, register displays.
//
// The text lies in the object's x/y plane and reads correctly for a camera looking
// along the object's +z (like a quad): a sign facing the street has its forward axis
// pointing away from the passer-by. Lines are separated by '\n'.
#include <string>
#include <vector>

#include "engine/core/animatable.h"
#include "engine/core/component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };

class TextMesh : public Component, public ColorAnimatable {
public:
    struct GlyphQuad {
        Vec2 min, max;     ///< local units (x right, y up)
        Vec2 uvMin, uvMax; ///< in the world-text font atlas
    };

    TextMesh() = default;
    explicit TextMesh(std::string text, float size = 0.25f) : characterSize(size), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);

    Color color = Color::white();
    /// Height of one line in world units (before the object's scale).
    float characterSize = 0.25f;
    /// Horizontal placement of each line relative to the object's origin.
    TextAlignment alignment = TextAlignment::Center;
    /// Vertical placement of the block relative to the origin.
    TextAnchor anchor = TextAnchor::Middle;
    /// Distance between baselines, in line heights.
    float lineSpacing = 1.0f;

    /// The laid-out glyphs (recomputed after a change of text or layout settings).
    const std::vector<GlyphQuad>& glyphs() const;
    /// Size of the laid-out block in local units.
    Vec2 size() const;
    int lineCount() const;

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }

    void onEnable() override;
    void onDisable() override;

private:
    void layout() const;

    std::string text_;
    struct Cache {
        std::string text;
        float size = -1, spacing = -1;
        TextAlignment alignment{};
        TextAnchor anchor{};
        bool valid = false;
        std::vector<GlyphQuad> glyphs;
        Vec2 extent{};
        int lines = 0;
    };
    mutable Cache cache_;
};

} // namespace engine

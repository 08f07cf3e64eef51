#pragma once
// A label: one or more lines of DejaVu Sans in the widget's rectangle.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/style.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow {
    Overflow, ///< lines may run past the rectangle
    Truncate, ///< clipped at the rectangle
    Ellipsis, ///< lines too wide end in "…"; clipped at the bottom
};

class Text : public Graphic {
public:
    Text() {
        color = palette().text;
        // Labels over the world should not swallow clicks meant for it.
        raycastTarget = false;
    }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    /// Canvas units (the line height).
    float fontSize = style::kFontBody;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at spaces to fit the rectangle's width.
    bool wrap = true;
    bool bold = false;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f;
    /// A soft drop shadow for text over the 3D world.
    bool shadow = false;
    Color shadowColor = palette().textShadow;

    /// Size the text needs in canvas units, wrapping at `maxWidth` units (0: no wrap).
    Vec2 preferredSize(float maxWidth = 0) const;

    void draw(UiPainter& painter, const DrawArgs& args) const override;
    void drawOutline(UiPainter& painter, const DrawArgs& args, Color c,
                     Vec2 distance) const override;

private:
    void drawLines(UiPainter& p, const DrawArgs& a, Color c, Vec2 offset, bool withShadow) const;
};

} // namespace engine::ui

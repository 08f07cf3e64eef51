#pragma once
// A sprite or a plain colour in the widget's rectangle: panels, icons, bars, badges.
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/style.h"

namespace engine::ui {

struct Shadow {
    bool enabled = false;
    Color color = palette().shadow;
    Vec2 offset = style::kShadowOffset; ///< canvas units (negative y: below)
    float blur = style::kShadowBlur;    ///< canvas units over which it fades out
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Drawn tinted by `color`; without a sprite the rectangle is filled with `color`.
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Part shown in Filled mode, 0 to 1.
    float fillAmount = 1.0f;
    /// Horizontal fills from the right, vertical from the top, radial anticlockwise.
    bool fillReversed = false;
    /// Keeps the sprite's width/height ratio, centred in the rectangle.
    bool preserveAspect = false;
    /// Canvas units. A radial fill follows the border of the rectangle, or an ellipse
    /// once the radius reaches half the shorter side.
    float cornerRadius = 0.0f;
    Shadow shadow;
    /// Inner border in canvas units (0: none).
    float borderWidth = 0.0f;
    Color borderColor = palette().panelBorder;

    void draw(UiPainter& painter, const DrawArgs& args) const override;
    void drawOutline(UiPainter& painter, const DrawArgs& args, Color c,
                     Vec2 distance) const override;

    /// The rectangle the picture occupies (after preserveAspect), screen pixels.
    Rect contentRect(const Rect& rect) const;
};

/// Room radialRim needs in its output arrays.
inline constexpr int kRadialRimMax = 64;

/// The rim of a radial fill of `amount` (0..1) over a rectangle, starting at the top
/// and going clockwise (anticlockwise when `reversed`): points on the rectangle's
/// border including the corners passed, or on the inscribed ellipse when `round` (a
/// round button's cooldown). `uvs` get matching texture coordinates. Returns the count.
int radialRim(const Rect& r, float amount, bool reversed, bool round, Vec2 uvMin, Vec2 uvMax,
              Vec2* points, Vec2* uvs);

} // namespace engine::ui

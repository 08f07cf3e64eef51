#pragma once
// What widgets draw with. Screen pixels, origin bottom-left, y up (the engine's screen
// convention); the backend flips to its own. Texture coordinates are the engine's
// (origin bottom-left).
#include <string_view>

#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class UiPainter {
public:
    virtual ~UiPainter() = default;

    virtual Vec2 screenSize() const = 0;
    /// Filled rectangle, corners rounded by `radius` pixels (0 for square).
    virtual void fillRect(const Rect& r, Color c, float radius = 0) = 0;
    /// Vertical gradient from `top` to `bottom` (square corners).
    virtual void fillRectGradient(const Rect& r, Color top, Color bottom) = 0;
    /// Outline of a rectangle `thickness` pixels wide, centred on its edge.
    virtual void strokeRect(const Rect& r, Color c, float radius, float thickness) = 0;
    /// Soft shadow of a rounded rectangle, fading out over `blur` pixels.
    virtual void shadow(const Rect& r, float radius, float blur, Color c) = 0;
    virtual void fillCircle(Vec2 centre, float radius, Color c) = 0;
    virtual void strokeCircle(Vec2 centre, float radius, Color c, float thickness) = 0;
    virtual void polyline(const Vec2* points, int count, Color c, float thickness, bool closed) = 0;
    virtual void fillConvex(const Vec2* points, int count, Color c) = 0;
    /// A triangle fan around `centre` through `rim` (flat colour when `texture` is null).
    /// Returns false when the texture cannot be shown (no GPU).
    virtual bool fan(Vec2 centre, Vec2 centreUv, const Vec2* rim, const Vec2* rimUv, int count,
                     const Texture* texture, Color c) = 0;
    /// A texture stretched over `r`. Returns false when it cannot be shown (no GPU).
    virtual bool image(const Rect& r, const Texture& texture, Vec2 uvMin, Vec2 uvMax, Color c,
                       float radius = 0) = 0;
    /// A texture over any quad; corners and uvs in the order top-left, top-right,
    /// bottom-right, bottom-left as seen on screen.
    virtual bool imageQuad(const Vec2 corners[4], const Texture& texture, const Vec2 uvs[4],
                           Color c) = 0;
    /// One line of text whose top-left corner is at `topLeft`.
    virtual void text(Vec2 topLeft, std::string_view s, float pixelSize, bool bold, Color c) = 0;
    /// Restricts drawing to `r` (intersected with the current clip) until popClip().
    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
};

/// Colour `c` multiplied channel-wise by `tint`, clamped to 0..1 (tints above 1 brighten).
inline Color tinted(Color c, Color tint) {
    return {clamp01(c.r * tint.r), clamp01(c.g * tint.g), clamp01(c.b * tint.b),
            clamp01(c.a * tint.a)};
}

} // namespace engine::ui

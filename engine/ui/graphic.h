#pragma once
// Base of everything a canvas draws: a colour, whether it catches the pointer, and
// how to draw itself into its rectangle.
#include "engine/core/animatable.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/painter.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

struct DrawArgs {
    Rect rect;                   ///< the widget's rectangle, screen pixels
    float scale = 1.0f;          ///< pixels per canvas unit
    Color tint = Color::white(); ///< state tint of a button that drives this graphic
};

class Graphic : public Component, public ColorAnimatable {
public:
    Color color = Color::white();
    /// Catches pointer events (and blocks them from what is beneath).
    bool raycastTarget = true;

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }

    RectTransform* rectTransform() const;

    virtual void draw(UiPainter& painter, const DrawArgs& args) const = 0;
    /// The shape of this graphic grown by `distance` pixels in colour `c`, drawn beneath
    /// it for an Outline. The default strokes the rectangle.
    virtual void drawOutline(UiPainter& painter, const DrawArgs& args, Color c,
                             Vec2 distance) const;
};

} // namespace engine::ui

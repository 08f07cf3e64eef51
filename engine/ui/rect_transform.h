#pragma once
// Placement of a widget inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right).
// With both anchors at one point the widget has a fixed size (sizeDelta) and sits at
// anchoredPosition from that point; with anchors apart it stretches with the parent
// and sizeDelta is how much larger than the anchored area it is. The pivot (fractions
// of the widget's own rectangle) is the point that anchoredPosition places.
// Units are canvas units (screen pixels divided by the canvas's scale factor).
//
// The object's Transform adds to this, so that animation clips' position and scale
// tracks work on widgets: the local position's x and y move the widget (canvas units,
// on top of anchoredPosition) and the local scale's x and y scale it and everything
// beneath it about its pivot (a popping notice). Rotation is not applied to widgets.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;

/// Canvas units to screen pixels for one widget and its subtree: p' = offset + scale * p.
struct UiMapping {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Vec2 unapply(Vec2 p) const;
    Rect apply(const Rect& r) const;
    /// The mapping beneath a widget at `rect` scaled by `localScale` about its `pivot`.
    UiMapping child(const Rect& rect, Vec2 pivot, Vec2 localScale) const;
    /// One number for sizes that do not stretch (text, corner radii).
    float uniformScale() const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    /// The rectangle in canvas units, measured from the canvas's bottom-left corner
    /// (layout only: scales of this widget and its parents do not enter).
    Rect canvasRect() const;
    /// The rectangle in screen pixels, origin bottom-left, as drawn and hit.
    Rect screenRect() const;
    /// Canvas units of this widget's subtree to screen pixels.
    UiMapping screenMapping() const;
    /// Width and height in canvas units.
    Vec2 size() const { return canvasRect().size(); }
    /// The root canvas this widget is under, or null.
    Canvas* canvas() const;
    /// Pixels per canvas unit of the canvas (1 outside any canvas).
    float scaleFactor() const;
    /// A screen point as canvas units relative to this widget's pivot.
    Vec2 screenToLocal(Vec2 screenPoint) const;
    bool containsScreenPoint(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }

    // Builders.
    /// Fixed `size` at `position` from the parent's point `anchor` ({0,0} bottom-left,
    /// {1,1} top-right); the pivot is the same point so that the widget stays inside.
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Fills the parent minus insets on each side (canvas units).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Corner offsets from the anchors (bottom-left and top-right).
    Vec2 offsetMin() const { return anchoredPosition - scale(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + scale(sizeDelta, Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    /// Makes the rectangle `size` canvas units with the current anchors.
    void setSize(Vec2 size);

    /// This widget's rectangle inside a parent rectangle (canvas units), including the
    /// Transform's local position.
    Rect rectIn(const Rect& parent) const;
    /// The parent's rectangle in canvas units: the canvas area, a parent RectTransform,
    /// or (outside any canvas) the screen.
    Rect parentRect() const;

private:
    static Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    void resolve(Rect& units, UiMapping& map) const;
};

} // namespace engine::ui

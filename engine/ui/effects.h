#pragma once
// Small components that change how a widget tree is drawn: an outline around the
// object's graphic, clipping of children to a rectangle.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine::ui {

/// Draws the graphic of the same object once more beneath it, grown by
/// effectDistance, in effectColor. Enable or disable it as a selection highlight.
class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    /// Canvas units.
    Vec2 effectDistance{2, -2};
};

/// Children (and their children) are drawn and hit only inside this object's rectangle.
class RectMask : public Component {};

} // namespace engine::ui

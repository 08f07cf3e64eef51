#pragma once
// Arranges the active children of an object in a column (or a row): list entries in a
// scroll view, the buttons of a tool bar.
#include "engine/core/component.h"
#include "engine/ui/style.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LinearLayout : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    /// Canvas units between children.
    float spacing = style::kSpacing;
    Padding padding;
    /// Children fill the cross axis (width of a column, height of a row); otherwise
    /// they keep their size and are centred across.
    bool stretchChildren = true;
    /// This object's own size along the axis follows its children (the content of a
    /// scroll view). Needs both anchors at the same height (width for a row).
    bool fitContent = false;

    /// Size along the axis that the children need, canvas units.
    float contentLength() const;
    /// Sets the anchors and positions of the children.
    void arrange() const;
    /// Sets this object's size from its children when fitContent is on.
    void fit() const;
};

} // namespace engine::ui

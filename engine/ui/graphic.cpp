/*
 * Supplies the default outline: the rectangle grown by half the larger distance and stroked that
 * thick, so {2, -2} grows it by 1 and strokes 2.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

void Graphic::drawOutline(UiPainter& painter, const DrawArgs& args, Color c, Vec2 distance) const {
    const float d = std::max(std::fabs(distance.x), std::fabs(distance.y));
    if (d <= 0) return;
    painter.strokeRect(args.rect.expanded(d * 0.5f), c, d, d);
}

} // namespace engine::ui

/*
 * Draws part of a texture over the widget's rectangle, unless the texture is missing or the tinted
 * colour fully transparent.
 */
#include "engine/ui/raw_image.h"

#include <algorithm>

namespace engine::ui {

void RawImage::draw(UiPainter& p, const DrawArgs& a) const {
    const Color c = tinted(color, a.tint);
    if (!texture || c.a <= 0.0f) return;
    p.image(a.rect, *texture, uvRect.min(), uvRect.max(), c,
            std::max(0.0f, cornerRadius) * a.scale);
}

} // namespace engine::ui

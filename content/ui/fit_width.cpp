/*
 * Sizes a text's box and the pill round it, measuring again only when the string changes.
 */
#include "content/ui/fit_width.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace Vellmora::content::ui {

void FitWidth::onLateUpdate() {
    engine::ui::Text* t = text.get();
    auto* pill = getComponent<engine::ui::RectTransform>();
    auto* box = t ? t->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!t || !pill || !box) return;
    // The flag lets an empty first text be fitted too; changing before, after or minWidth alone
    // triggers no refit.
    if (fitted_ && t->text == shown_) return;
    shown_ = t->text;
    fitted_ = true;
    const float textWidth = t->preferredSize(0).x + 4;
    box->sizeDelta.x = textWidth;
    pill->sizeDelta.x = std::max(minWidth, before + textWidth + after);
}

} // namespace Vellmora::content::ui

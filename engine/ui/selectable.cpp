/*
 * Counts the pointers held on a widget and turns that count, the hover flag and the interactable
 * flag into one tint.
 */
#include "engine/ui/selectable.h"

namespace engine::ui {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Drops presses still held; their later releases find zero, which onPointerUp does not go
    // below.
    if (!on) presses_ = 0;
}

Color Selectable::stateTint() const {
    if (!interactable_) return colors.disabled;
    if (presses_ > 0) return colors.pressed;
    if (hovered_) return colors.highlighted;
    return colors.normal;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (interactable_) ++presses_;
}

void Selectable::onPointerUp(const PointerEventData&) {
    if (presses_ > 0) --presses_;
}

void Selectable::onPointerEnter(const PointerEventData&) {
    hovered_ = true;
}
void Selectable::onPointerExit(const PointerEventData&) {
    hovered_ = false;
}

} // namespace engine::ui

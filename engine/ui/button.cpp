/*
 * Sends pointer clicks and clicks from code through one check before firing the event.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::press() {
    if (!interactable() || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(const PointerEventData&) {
    press();
}

} // namespace engine::ui

#pragma once
// Something drawn above every canvas that takes the pointer first while it is open
// (a drop-down's list). A press outside it closes it and is swallowed, as a menu does.
#include "engine/math/vec.h"
#include "engine/ui/painter.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Popup {
public:
    virtual ~Popup() = default;
    virtual bool popupContains(Vec2 screen) const = 0;
    virtual void popupPress(const PointerEventData& e) = 0;
    virtual void popupDrag(const PointerEventData& e) = 0;
    virtual void popupRelease(const PointerEventData& e) = 0;
    virtual void popupScroll(float notches) = 0;
    virtual void drawPopup(UiPainter& painter) const = 0;
    virtual void closePopup() = 0;
};

} // namespace engine::ui

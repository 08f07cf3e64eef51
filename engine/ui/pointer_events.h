#pragma once
// Pointer events for widgets. A component receives the events of the interfaces it
// implements; the event system looks for a handler on the widget under the pointer
// and then up its parents (so a button's label passes its press to the button).
//
// Mouse and fingers are separate pointers: a thumb on a joystick and another on a look
// pad each get their own down, drag and up.
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine::ui {

class Canvas;

struct PointerEventData {
    static constexpr int kMouse = -1;
    /// kMouse for the mouse (left button), 0..n for fingers.
    int pointerId = kMouse;
    /// Screen pixels, origin bottom-left.
    Vec2 position{};
    /// Pixels moved since this pointer's previous event.
    Vec2 delta{};
    /// Where the pointer went down (screen pixels).
    Vec2 pressPosition{};
    /// Wheel notches for onScroll (positive: away from the user).
    Vec2 scrollDelta{};
    /// Pixels per canvas unit of the canvas the event happens in.
    float scaleFactor = 1.0f;
    Ref<Canvas> canvas;
    /// True once the pointer moved far enough to count as dragging.
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

/// Sent to the element that got the down, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

/// Down and up on the same element (and no drag handed to another element between).
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

/// Movement of a pressed pointer. The drag stays with the element it started on even
/// when the pointer leaves it.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& /*e*/) {}
    virtual void onDrag(const PointerEventData& e) = 0;
    virtual void onEndDrag(const PointerEventData& /*e*/) {}
    /// False: dragging starts with the first movement (a joystick). True: only after
    /// the pointer moved a few units, so that a tap on a list entry stays a tap.
    virtual bool useDragThreshold() const { return true; }
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEventData& e) = 0;
};

/// The mouse entering and leaving an element (fingers do not hover).
class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void onPointerEnter(const PointerEventData& e) = 0;
    virtual void onPointerExit(const PointerEventData& e) = 0;
};

/// Everything a touch control needs in one base; override what you use.
class PointerHandler : public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public DragHandler {
public:
    void onPointerDown(const PointerEventData&) override {}
    void onPointerUp(const PointerEventData&) override {}
    void onPointerClick(const PointerEventData&) override {}
    void onDrag(const PointerEventData&) override {}
};

} // namespace engine::ui

#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

float ScrollRect::maxScrollOffset() const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->size().y - v->size().y);
}

float ScrollRect::scrollOffset() const {
    const RectTransform* c = content.get();
    return c ? c->anchoredPosition.y : 0.0f;
}

void ScrollRect::setScrollOffset(float units) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!std::isfinite(units)) {
        log::warn("ui: ScrollRect '", name(), "' refused a non-finite offset");
        return;
    }
    const float next = std::clamp(units, 0.0f, maxScrollOffset());
    if (next == c->anchoredPosition.y) return;
    c->anchoredPosition.y = next;
    onValueChanged.invoke(normalizedPosition());
}

float ScrollRect::normalizedPosition() const {
    const float m = maxScrollOffset();
    return m <= 0.0f ? 1.0f : clamp01(1.0f - scrollOffset() / m);
}

void ScrollRect::setNormalizedPosition(float t) {
    if (!std::isfinite(t)) {
        log::warn("ui: ScrollRect '", name(), "' refused a non-finite position");
        return;
    }
    velocity_ = 0;
    setScrollOffset((1.0f - clamp01(t)) * maxScrollOffset());
}

void ScrollRect::onBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollRect::onDrag(const PointerEventData& e) {
    // The content follows the finger: moving up shows what is further down.
    const float units = e.delta.y / std::max(1e-3f, e.scaleFactor);
    setScrollOffset(scrollOffset() + units);
    if (inertia) {
        // Pointer events are handled once a frame, so the frame time turns distance
        // into speed.
        Engine* eng = Engine::currentOrNull();
        const float dt = std::max(1e-3f, eng ? eng->clock().unscaledDeltaTime() : 1.0f / 60.0f);
        velocity_ = lerp(velocity_, units / dt, 0.6f);
    }
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
}

void ScrollRect::onScroll(const PointerEventData& e) {
    velocity_ = 0;
    // A notch away from the user scrolls up, towards the top of the list.
    setScrollOffset(scrollOffset() - e.scrollDelta.y * scrollSensitivity);
}

void ScrollRect::tick(float dt) {
    if (!dragging_ && velocity_ != 0.0f && dt > 0) {
        const float before = scrollOffset();
        setScrollOffset(before + velocity_ * dt);
        velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(velocity_) < 5.0f || scrollOffset() == before) velocity_ = 0;
    }
    // Content that shrank (entries removed) must not stay scrolled past its end.
    if (scrollOffset() > maxScrollOffset()) setScrollOffset(maxScrollOffset());
}

} // namespace engine::ui

#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
bool finite(Vec2 v) {
    return v.finite();
}

Rect screenArea() {
    const Engine* e = Engine::currentOrNull();
    const Vec2 s = e ? e->screenSize() : Vec2{1280, 720};
    return {0, 0, s.x, s.y};
}
} // namespace

Rect RectTransform::rectIn(const Rect& p) const {
    const Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    const Vec2 size = aMax - aMin + sizeDelta;
    const Vec2 pivotPoint = aMin + scale(aMax - aMin, pivot) + anchoredPosition;
    const Vec2 min = pivotPoint - scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (const Canvas* c = g.getComponent<Canvas>()) {
            const Vec2 s = c->size();
            return {0, 0, s.x, s.y};
        }
        if (const RectTransform* rt = g.getComponent<RectTransform>()) return rt->canvasRect();
    }
    return screenArea();
}

Rect RectTransform::canvasRect() const {
    // A canvas's own rectangle is the whole canvas area whatever its fields say.
    if (const Canvas* c = getComponent<Canvas>()) {
        const Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    return rectIn(parentRect());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::screenRect() const {
    return canvasRect().scaled(scaleFactor());
}

Vec2 RectTransform::screenToLocal(Vec2 p) const {
    const float s = scaleFactor();
    const Rect r = canvasRect();
    return p / s - (r.min() + scale(r.size(), pivot));
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    if (!finite(anchor) || !finite(position) || !finite(size)) {
        log::warn("ui: RectTransform::place refused a non-finite value on '", name(), "'");
        return;
    }
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    if (!finite({left, bottom}) || !finite({right, top})) {
        log::warn("ui: RectTransform::stretch refused a non-finite inset on '", name(), "'");
        return;
    }
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += scale(d, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += scale(d, pivot);
}

void RectTransform::setSize(Vec2 size) {
    if (!finite(size)) {
        log::warn("ui: RectTransform::setSize refused a non-finite size on '", name(), "'");
        return;
    }
    const Rect p = parentRect();
    const Vec2 anchored{p.width * (anchorMax.x - anchorMin.x),
                        p.height * (anchorMax.y - anchorMin.y)};
    sizeDelta = size - anchored;
}

} // namespace engine::ui

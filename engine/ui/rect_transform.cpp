/*
 * Turns anchors, pivots and offsets into rectangles and a mapping to screen pixels. A query climbs
 * to the nearest canvas, then works back down: rectIn() places each level inside its parent's
 * rectangle and UiMapping::child() folds in its local scale. Rectangles stay in unscaled canvas
 * units and only the mapping carries scale; screenRect() joins the two. Nothing is cached here, so
 * changed fields show in the next query, at the cost of another climb.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace {
// Falls back to 1280 by 720 when no engine is current, so layout can still be computed.
Rect screenArea() {
    const Engine* e = Engine::currentOrNull();
    const Vec2 s = e ? e->screenSize() : Vec2{1280, 720};
    return {0, 0, s.x, s.y};
}

bool finite(Vec2 v) {
    return v.finite();
}

/// The area (canvas units) and mapping an object's children are laid out in, found by
/// walking up to the canvas. Objects without a RectTransform pass their parent's through.
void resolveArea(const Transform* t, Rect& units, UiMapping& map) {
    // The loop itself only steps over objects with neither component. The first canvas or
    // RectTransform ends it, and the recursion from a RectTransform fetches the area above. The
    // canvas is tested first because an object may carry both.
    for (; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (const Canvas* c = g.getComponent<Canvas>()) {
            const Vec2 s = c->size();
            const float k = c->scaleFactor();
            units = {0, 0, s.x, s.y};
            map = {{k, k}, {0, 0}};
            return;
        }
        if (const RectTransform* rt = g.getComponent<RectTransform>()) {
            Rect parent;
            UiMapping parentMap;
            resolveArea(t->parent(), parent, parentMap);
            units = rt->rectIn(parent);
            const Vec3 ls = t->localScale();
            map = parentMap.child(units, rt->pivot, {ls.x, ls.y});
            return;
        }
    }
    // No canvas above: the identity mapping makes one unit equal one pixel.
    units = screenArea();
    map = {};
}
} // namespace

// An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
Vec2 UiMapping::unapply(Vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0.0f,
            scale.y != 0 ? (p.y - offset.y) / scale.y : 0.0f};
}

Rect UiMapping::apply(const Rect& r) const {
    const Vec2 a = apply(r.min()), b = apply(r.max());
    // A negative scale mirrors; the rectangle stays well formed.
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// Scaling about the pivot must leave the pivot where it was on screen, which the offset makes up
// for. With scale 2, offset 0, pivot point 50 and local scale 0.5, the result is scale 1 and
// offset 50, and the pivot maps to 100 both before and after. A non-finite local scale is ignored.
UiMapping UiMapping::child(const Rect& r, Vec2 pivot, Vec2 s) const {
    if (!s.finite() || (s.x == 1 && s.y == 1)) return *this;
    const Vec2 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    UiMapping m;
    m.scale = {scale.x * s.x, scale.y * s.y};
    m.offset = {offset.x + scale.x * p.x * (1 - s.x), offset.y + scale.y * p.y * (1 - s.y)};
    return m;
}

// The geometric mean of both axes: scales 2 and 8 give 4. The absolute value keeps a mirrored axis
// from producing the root of a negative number.
float UiMapping::uniformScale() const {
    return std::sqrt(std::fabs(scale.x * scale.y));
}

// In a parent 400 wide starting at 0, anchors 0.25 and 0.75 span 100 to 300. A sizeDelta of 20
// makes the width 220, and with pivot 0.5 and position 5 the pivot point is 205, so the left edge
// is at 95.
Rect RectTransform::rectIn(const Rect& p) const {
    const Vec2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vec2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    const Vec2 size = aMax - aMin + sizeDelta;
    const Vec3 lp = transform().localPosition();
    const Vec2 pivotPoint = aMin + scale(aMax - aMin, pivot) + anchoredPosition + Vec2{lp.x, lp.y};
    const Vec2 min = pivotPoint - scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::resolve(Rect& units, UiMapping& map) const {
    if (const Canvas* c = getComponent<Canvas>()) {
        // A canvas's own rectangle is the whole canvas area whatever its fields say.
        const Vec2 s = c->size();
        const float k = c->scaleFactor();
        units = {0, 0, s.x, s.y};
        map = {{k, k}, {0, 0}};
        return;
    }
    Rect parent;
    UiMapping parentMap;
    resolveArea(transform().parent(), parent, parentMap);
    units = rectIn(parent);
    const Vec3 ls = transform().localScale();
    map = parentMap.child(units, pivot, {ls.x, ls.y});
}

Rect RectTransform::parentRect() const {
    Rect units;
    UiMapping map;
    resolveArea(transform().parent(), units, map);
    return units;
}

Rect RectTransform::canvasRect() const {
    Rect units;
    UiMapping map;
    resolve(units, map);
    return units;
}

UiMapping RectTransform::screenMapping() const {
    Rect units;
    UiMapping map;
    resolve(units, map);
    return map;
}

Rect RectTransform::screenRect() const {
    Rect units;
    UiMapping map;
    resolve(units, map);
    return map.apply(units);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first match, so with nested canvases the outermost wins, whereas
    // resolve() stops at the nearest.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vec2 RectTransform::screenToLocal(Vec2 p) const {
    Rect units;
    UiMapping map;
    resolve(units, map);
    return map.unapply(p) - (units.min() + scale(units.size(), pivot));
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
    // With the centred pivot this makes offsetMin equal (left, bottom) and offsetMax equal
    // (-right, -top).
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    // Moving the position by the share of `d` beyond the pivot keeps offsetMax fixed, so only the
    // bottom-left corner moves.
    anchoredPosition += scale(d, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    // The mirror case: the pivot's share of `d` cancels the growth at the bottom-left, so
    // offsetMin stays fixed.
    anchoredPosition += scale(d, pivot);
}

void RectTransform::setSize(Vec2 size) {
    if (!finite(size)) {
        log::warn("ui: RectTransform::setSize refused a non-finite size on '", name(), "'");
        return;
    }
    // sizeDelta is relative to the anchored area, so that is subtracted: anchors spanning 200 and
    // a wanted width of 220 give 20. The position is untouched, so the widget grows about its
    // pivot.
    const Rect p = parentRect();
    const Vec2 anchored{p.width * (anchorMax.x - anchorMin.x),
                        p.height * (anchorMax.y - anchorMin.y)};
    sizeDelta = size - anchored;
}

} // namespace engine::ui

/*
 * Turns pointer positions into a clamped value and draws the track, fill and knob from it. A press
 * or drag passes through setFromPointer, setNormalizedValue and setValue, and listeners hear of it
 * only if the clamped value changed. Input and drawing both use trackRect, so the pointer is
 * measured along the same span the knob is drawn on.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so the result is clamped again to the integers inside it: with
    // limits 0.4 and 3.6, 3.6 rounds to 4 and comes back as 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isfinite(v)) {
        log::warn("ui: Slider '", name(), "' refused a non-finite value");
        return;
    }
    value_ = clampValue(v);
}

void Slider::setValue(float v) {
    const float before = value();
    setValueWithoutNotify(v);
    if (value() != before) onValueChanged.invoke(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Reversed limits work too: from 10 down to 0, a value of 8 gives -2 / -10 = 0.2.
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) {
    if (!std::isfinite(t)) {
        log::warn("ui: Slider '", name(), "' refused a non-finite position");
        return;
    }
    setValue(lerpUnclamped(minValue, maxValue, clamp01(t)));
}

Rect Slider::trackRect(const Rect& r) const {
    const float knob = r.height * 0.5f;
    // A rectangle narrower than it is high gives up half its width at each end; the track is then
    // zero wide and setFromPointer ignores it.
    const float inset = std::min(knob, r.width * 0.5f);
    return {r.x + inset, r.y, std::max(0.0f, r.width - 2 * inset), r.height};
}

void Slider::setFromPointer(Vec2 screen) {
    const RectTransform* rt = rectTransform();
    if (!rt || !interactable()) return;
    const Rect track = trackRect(rt->screenRect());
    if (track.width <= 0) return;
    setNormalizedValue((screen.x - track.x) / track.width);
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    setFromPointer(e.position);
}

void Slider::draw(UiPainter& p, const DrawArgs& a) const {
    const Color tint = stateTint();
    const Rect& r = a.rect;
    const Rect track = trackRect(r);
    const float barH = std::max(4.0f, r.height * 0.2f);
    const float knobR = std::min(r.height * 0.34f, r.width * 0.5f);
    // The bar reaches half an inset past the track at both ends: 200 by 40 gives an inset of 20,
    // so the bar starts at 10 and is 180 wide.
    const Rect bar{r.x + (track.x - r.x) * 0.5f, r.center().y - barH * 0.5f,
                   r.width - (track.x - r.x), barH};
    const float t = normalizedValue();
    const float kx = track.x + track.width * t;
    p.fillRect(bar, tinted(trackColor, tint), barH * 0.5f);
    const Rect fill{bar.x, bar.y, std::max(barH, kx - bar.x), barH};
    p.fillRect(fill, tinted(color, tint), barH * 0.5f);
    p.fillCircle({kx, r.center().y - knobR * 0.12f}, knobR + 1.5f, palette().shadow);
    p.fillCircle({kx, r.center().y}, knobR, tinted(knobColor, tint));
    p.fillCircle({kx, r.center().y}, knobR * 0.36f, tinted(color, tint));
}

} // namespace engine::ui

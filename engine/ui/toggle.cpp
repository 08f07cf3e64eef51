/*
 * Flips a state on click and draws it as a switch or a check box. The shown position is kept apart
 * from the state: draw, although const, moves it a step towards the state, so the animation
 * advances only when the toggle is drawn.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine::ui {

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    // Stored before listeners run, so they read the new state, and one that sets the same state
    // again returns at once.
    on_ = on;
    onValueChanged.invoke(on_);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) setIsOn(!on_);
}

void Toggle::draw(UiPainter& p, const DrawArgs& a) const {
    const Color tint = stateTint();
    const float target = on_ ? 1.0f : 0.0f;
    // Negative means not drawn yet: the first draw starts at the current state instead of sliding
    // to it.
    if (knob_ < 0) knob_ = target;
    Engine* e = Engine::currentOrNull();
    // The cap limits one slow frame to 0.1 * 8 = 0.8 of the way. Without an engine the step is 0
    // and the knob stays put.
    const float dt = e ? std::min(0.1f, static_cast<float>(e->clock().unscaledDeltaTime())) : 0.0f;
    knob_ = moveTowards(knob_, target, dt * 8.0f); // a fifth of a second end to end
    const float t = knob_;
    const Rect& r = a.rect;

    if (look == Look::Switch) {
        // A pill 1.75 times as wide as high, centred in the touch area.
        float h = std::min(r.height * 0.62f, r.width / 1.75f);
        const float w = h * 1.75f;
        const Rect pill{r.center().x - w * 0.5f, r.center().y - h * 0.5f, w, h};
        const Color track = tinted(lerp(offColor, color, t), tint);
        p.fillRect(pill, track, h * 0.5f);
        p.strokeRect(pill, palette().panelBorder, h * 0.5f, std::max(1.0f, a.scale * 1.5f));
        const float kr = h * 0.5f - std::max(2.0f, h * 0.1f);
        // With h 40 and w 70, the knob's centre moves from 20 to 50 units right of the pill's left
        // edge.
        const Vec2 kc{pill.x + h * 0.5f + (w - h) * t, pill.center().y};
        p.fillCircle(kc + Vec2{0, -h * 0.05f}, kr + 1.0f, palette().shadow);
        p.fillCircle(kc, kr, tinted(knobColor, tint));
    } else {
        const float s = std::min(r.width, r.height) * 0.7f;
        const Rect box{r.center().x - s * 0.5f, r.center().y - s * 0.5f, s, s};
        const float rad = s * 0.22f;
        p.fillRect(box, tinted(lerp(offColor, color, t), tint), rad);
        // The border follows the state at once, while the fill and tick fade with `t`.
        p.strokeRect(box, on_ ? color : palette().textMuted, rad, std::max(1.5f, s * 0.07f));
        if (t > 0.01f) {
            const Vec2 pts[3] = {{box.x + s * 0.24f, box.y + s * 0.52f},
                                 {box.x + s * 0.43f, box.y + s * 0.32f},
                                 {box.x + s * 0.77f, box.y + s * 0.70f}};
            p.polyline(pts, 3, palette().textOnAccent.withAlpha(t), std::max(2.0f, s * 0.12f),
                       false);
        }
    }
}

} // namespace engine::ui

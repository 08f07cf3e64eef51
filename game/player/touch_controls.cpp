#include "game/player/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Vellmora {

namespace {

using engine::Vec2;
using engine::ui::RectTransform;

RectTransform* rectOf(const engine::Ref<engine::ui::Image>& image) {
    engine::ui::Image* i = image.get();
    return i ? i->gameObject().getComponent<RectTransform>() : nullptr;
}

/// Moves the widget so that its pivot lands on a screen point.
void placeAt(RectTransform& rt, Vec2 screenPoint) {
    const Vec2 local = rt.screenToLocal(screenPoint);
    if (local.finite()) rt.anchoredPosition += local;
}

float clampUnit(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace

// ---- joystick ----

void SimpleJoystick::onAwake() {
    Instance = this;
    _stickTransform = rectOf(Stick);
    _baseTransform = rectOf(JoystickBase);
    if (RectTransform* s = _stickTransform.get()) {
        _initialStickPosition = _intermediateStickPosition = s->anchoredPosition;
        s->anchoredPosition = _initialStickPosition;
    }
    if (RectTransform* b = _baseTransform.get()) {
        _initialBasePosition = b->anchoredPosition;
        b->anchoredPosition = _initialBasePosition;
    }
    // A range of zero would divide by zero; the smallest range still gives full values.
    _oneOverMovementRange = 1.0f / std::max(MovementRange, 1e-3f);
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::onDisable() {
    if (activePointer_ != kNoPointer) release();
}

void SimpleJoystick::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void SimpleJoystick::Hide(bool isHidden) {
    if (engine::ui::Image* b = JoystickBase.get()) b->gameObject().setActive(!isHidden);
    if (engine::ui::Image* s = Stick.get()) s->gameObject().setActive(!isHidden);
}

void SimpleJoystick::onPointerDown(const engine::ui::PointerEventData& e) {
    if (activePointer_ != kNoPointer) return;
    activePointer_ = e.pointerId;
    if (HideOnRelease) Hide(false);
    if (!SnapsToFinger) {
        onDrag(e);
        return;
    }
    RectTransform* stick = _stickTransform.get();
    RectTransform* base = _baseTransform.get();
    if (stick) placeAt(*stick, e.position);
    if (base) placeAt(*base, e.position);
    if (stick) _intermediateStickPosition = stick->anchoredPosition;
}

void SimpleJoystick::onDrag(const engine::ui::PointerEventData& e) {
    if (e.pointerId != activePointer_) return;
    RectTransform* stick = _stickTransform.get();
    if (!stick) return;
    placeAt(*stick, e.position);

    // Axis lock: a locked axis stays on the centre.
    Vec2 knob = stick->anchoredPosition;
    if (!hasAxis(JoystickMoveAxis, ControlMovementDirection::Horizontal))
        knob.x = _intermediateStickPosition.x;
    if (!hasAxis(JoystickMoveAxis, ControlMovementDirection::Vertical))
        knob.y = _intermediateStickPosition.y;

    const Vec2 d = knob - _intermediateStickPosition;
    const float length = d.length();
    if (length > MovementRange) {
        const Vec2 unit = d / length;
        if (MoveBase && SnapsToFinger) {
            // The base trails the finger: the knob stays under it, exactly at the rim.
            const Vec2 shift = unit * (length - MovementRange);
            if (RectTransform* base = _baseTransform.get()) base->anchoredPosition += shift;
            _intermediateStickPosition += shift;
        } else {
            knob = _intermediateStickPosition + unit * MovementRange;
        }
    }
    stick->anchoredPosition = knob;

    const Vec2 v = (knob - _intermediateStickPosition) * _oneOverMovementRange;
    HorizontalValue = clampUnit(v.x);
    VerticalValue = clampUnit(v.y);
}

void SimpleJoystick::onPointerUp(const engine::ui::PointerEventData& e) {
    if (e.pointerId != activePointer_) return;
    release();
}

void SimpleJoystick::release() {
    activePointer_ = kNoPointer;
    if (RectTransform* s = _stickTransform.get()) s->anchoredPosition = _initialStickPosition;
    if (RectTransform* b = _baseTransform.get()) b->anchoredPosition = _initialBasePosition;
    HorizontalValue = VerticalValue = 0;
    _intermediateStickPosition = _initialStickPosition;
    if (HideOnRelease) Hide(true);
}

// ---- look pad ----

void Touchpad::onAwake() {
    Instance = this;
}

void Touchpad::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Touchpad::onDisable() {
    // A pad hidden under a finger never hears it lift: stop turning.
    activePointer_ = kNoPointer;
    _isCurrentlyTweaking = false;
    HorizontalValue = VerticalValue = 0;
    moved_ = glide_ = {};
}

void Touchpad::onPointerDown(const engine::ui::PointerEventData& e) {
    if (activePointer_ != kNoPointer) return;
    activePointer_ = e.pointerId;
    _isCurrentlyTweaking = true;
    glide_ = {}; // a finger landing stops a glide
    lastMoveTime_ = engine::Time::timeAsDouble();
    onDrag(e);
}

void Touchpad::onDrag(const engine::ui::PointerEventData& e) {
    if (e.pointerId != activePointer_) return;
    // Several moves between two frames add up: the turn does not depend on how often
    // the screen samples the finger.
    if (hasAxis(ControlMoveAxis, ControlMovementDirection::Horizontal)) moved_.x += e.delta.x;
    if (hasAxis(ControlMoveAxis, ControlMovementDirection::Vertical)) moved_.y += e.delta.y;
    _lastDragFrameNumber = engine::Time::frameCount();
}

void Touchpad::onPointerUp(const engine::ui::PointerEventData& e) {
    if (e.pointerId != activePointer_) return;
    activePointer_ = kNoPointer;
    _isCurrentlyTweaking = false;
}

void Touchpad::onUpdate() {
    const double now = engine::Time::timeAsDouble();
    Vec2 turn = moved_;
    if (moved_ != Vec2{}) {
        // The finger's speed over the time since its previous move (frames can come
        // more often than the screen reports the finger).
        const double span = std::max(now - lastMoveTime_, 1e-3);
        glide_ = moved_ * static_cast<float>(1.0 / span);
        lastMoveTime_ = now;
        moved_ = {};
    } else if (_isCurrentlyTweaking) {
        // A finger held still stops the turning, and a later lift does not glide.
        if (now - lastMoveTime_ > kStillSeconds) glide_ = {};
    } else if (PreserveInertia && Friction > 0) {
        // The glide's distance over this frame: its speed falls as e^(-Friction t), so
        // a glide goes speed / Friction pixels in all, whatever the frame rate.
        const float dt = engine::Time::deltaTime();
        const float kept = std::exp(-Friction * dt);
        turn = glide_ * ((1.0f - kept) / Friction);
        glide_ = glide_ * kept;
    } else {
        glide_ = {};
    }
    HorizontalValue = turn.x;
    VerticalValue = turn.y;
}

// ---- virtual button ----

void VirtualButton::Press() {
    if (pressed_) return;
    pressed_ = true;
    _lastPressedFrame = engine::Time::frameCount();
}

void VirtualButton::Release() {
    pressed_ = false;
    _lastReleasedFrame = engine::Time::frameCount();
}

bool VirtualButton::GetButtonDown() const {
    return _lastPressedFrame != -1 && engine::Time::frameCount() == _lastPressedFrame + 1;
}

bool VirtualButton::GetButtonUp() const {
    return _lastReleasedFrame != -1 && engine::Time::frameCount() == _lastReleasedFrame + 1;
}

} // namespace Vellmora

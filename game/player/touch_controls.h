#pragma once
// Touch controls: the on-screen joystick (move input in [-1, 1]), the look pad
// (the view's turn in pixels, with a glide after a swipe), an invisible graphic that catches
// touches, and named virtual axes and buttons with frame-exact press and release reporting.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "game/engine_types.h"

namespace Vellmora {

/// A set of axes: bit 1 horizontal, bit 2 vertical.
enum class ControlMovementDirection { Horizontal = 1, Vertical = 2, Both = 3 };
inline bool hasAxis(ControlMovementDirection set, ControlMovementDirection axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) != 0;
}

class SimpleJoystick : public engine::Component, public engine::ui::PointerHandler {
public:
    static inline engine::Ref<SimpleJoystick> Instance;
    float MovementRange = 50;
    bool HideOnRelease = false;
    bool MoveBase = true;
    bool SnapsToFinger = true;
    ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
    engine::Ref<engine::ui::Image> JoystickBase;
    engine::Ref<engine::ui::Image> Stick;
    engine::Ref<engine::ui::RectTransform> TouchZone;
    engine::Vec2 _initialStickPosition{};
    engine::Vec2 _intermediateStickPosition{};
    engine::Vec2 _initialBasePosition{};
    engine::Ref<engine::ui::RectTransform> _baseTransform, _stickTransform;
    float _oneOverMovementRange = 1.0f / 50.0f;
    float HorizontalValue = 0;
    float VerticalValue = 0;

    void onAwake() override;
    /// Back at rest: a stick hidden while held never gets its finger's release.
    void onDisable() override;
    void onDestroy() override;
    void onPointerDown(const engine::ui::PointerEventData& e) override;
    void onDrag(const engine::ui::PointerEventData& e) override;
    void onPointerUp(const engine::ui::PointerEventData& e) override;
    /// The knob follows the finger from its first movement.
    bool useDragThreshold() const override { return false; }
    void Hide(bool isHidden);

private:
    static constexpr int kNoPointer = -1000;
    /// The finger that holds the stick; a second finger on the zone is ignored.
    int activePointer_ = kNoPointer;
    void release();
};

/// The look pad. Each frame it says how many screen pixels the view turns by: the
/// finger's movement since the last frame, or after a swipe's lift the glide that
/// carries on and slows. Both are counted in pixels, never per frame, so a swipe
/// turns the view as far on a slow phone as on a fast one.
class Touchpad : public engine::Component, public engine::ui::PointerHandler {
public:
    static inline engine::Ref<Touchpad> Instance;
    bool PreserveInertia = true;
    /// How quickly a glide slows: its speed falls by e every 1 / Friction seconds.
    float Friction = 3;
    std::int64_t _lastDragFrameNumber = 0;
    bool _isCurrentlyTweaking = false;
    /// This frame's turn in screen pixels.
    float HorizontalValue = 0;
    float VerticalValue = 0;
    ControlMovementDirection ControlMoveAxis = ControlMovementDirection::Both;

    void onAwake() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerDown(const engine::ui::PointerEventData& e) override;
    void onDrag(const engine::ui::PointerEventData& e) override;
    void onPointerUp(const engine::ui::PointerEventData& e) override;
    /// Every pixel of a drag counts: no dead zone before the view turns.
    bool useDragThreshold() const override { return false; }

private:
    static constexpr int kNoPointer = -1000;
    /// A finger that has not moved for this long has stopped: its lift does not glide.
    static constexpr double kStillSeconds = 0.1;
    /// The finger that drives the pad; others are ignored until it lifts.
    int activePointer_ = kNoPointer;
    /// Pixels the finger moved since the last frame's turn.
    engine::Vec2 moved_{};
    /// The finger's speed at its last move, in pixels a second; after a lift, the glide's.
    engine::Vec2 glide_{};
    /// Game time of the finger's last move (or of its landing).
    double lastMoveTime_ = 0;
};

/// A widget graphic that draws nothing but catches touches (the look pad, the
/// joystick's zone).
class EmptyGraphic : public engine::ui::Graphic {
public:
    void draw(engine::ui::UiPainter&, const engine::ui::DrawArgs&) const override {}
    void drawOutline(engine::ui::UiPainter&, const engine::ui::DrawArgs&, engine::Color,
                     engine::Vec2) const override {}
};

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : Name(std::move(name)) {}
    const std::string Name;
    float Value = 0;
};

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : Name(std::move(name)) {}
    const std::string Name;
    bool IsPressed() const { return pressed_; }
    void Press();
    void Release();
    bool GetButton() const { return pressed_; }
    bool GetButtonDown() const;
    bool GetButtonUp() const;

private:
    bool pressed_ = false;
    std::int64_t _lastPressedFrame = -1;
    std::int64_t _lastReleasedFrame = -1;
};

} // namespace Vellmora
